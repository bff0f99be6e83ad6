#!/usr/bin/env bash
# The pictures' check fails on a picture or an icon that differs from what
# the game draws, naming it and the command that refreshes it.
#   stale_picture_test.sh SCREEN_PICTURES PICTURES_DIR ICONS_DIR
set -euo pipefail
tool=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/pictures"
cp "$2"/*.svg "$scratch/pictures/"
cp -r "$3" "$scratch/icons"
status=0
stale_reported() {
  local stale=$1
  if "$tool" check "$scratch/pictures" "$scratch/icons" "the refresh command" \
    2>"$scratch/report"; then
    echo "a changed $(basename "$stale") passed the check" >&2
    status=1
  elif grep -qF "$stale" "$scratch/report" &&
    grep -qF "the refresh command" "$scratch/report"; then
    echo "a changed $(basename "$stale") is reported with the refresh command"
  else
    echo "the report does not name $stale and the command:" >&2
    cat "$scratch/report" >&2
    status=1
  fi
}
pictures=("$scratch"/pictures/*.svg)
cp "${pictures[0]}" "$scratch/kept"
sed -i 's/#5555ff/#5555fe/' "${pictures[0]}"
stale_reported "${pictures[0]}"
cp "$scratch/kept" "${pictures[0]}"
icons=("$scratch"/icons/48x48/*.png)
printf 'x' >>"${icons[0]}"
stale_reported "${icons[0]}"
exit $status
