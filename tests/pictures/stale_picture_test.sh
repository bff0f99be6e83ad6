#!/usr/bin/env bash
# The pictures' check fails on a picture that differs from what the game
# draws, naming the picture and the command that refreshes it.
#   stale_picture_test.sh SCREEN_PICTURES PICTURES_DIR
set -euo pipefail
tool=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cp "$2"/*.svg "$scratch/"
pictures=("$scratch"/*.svg)
stale=${pictures[0]}
sed -i 's/#5555ff/#5555fe/' "$stale"
if "$tool" check "$scratch" "the refresh command" 2>"$scratch/report"; then
  echo "a changed picture passed the check" >&2
  exit 1
fi
grep -qF "$stale" "$scratch/report" && grep -qF "the refresh command" "$scratch/report" ||
  { echo "the report does not name the picture and the command:" >&2
    cat "$scratch/report" >&2; exit 1; }
echo "a changed $(basename "$stale") is reported with the refresh command"
