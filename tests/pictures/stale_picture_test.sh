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
# Every picture has the background rectangle: its colour's last digit is
# changed by one bit, so the picture is off by a shade no eye would see.
pictures=("$scratch"/pictures/*.svg)
cp "${pictures[0]}" "$scratch/kept"
background='^(<rect width="100%" height="100%" fill="#[0-9a-f]{5})([0-9a-f])'
perl -pi -e '$done ||= s/'"$background"'/$1 . sprintf("%x", hex($2) ^ 1)/e' \
  "${pictures[0]}"
if cmp -s "$scratch/kept" "${pictures[0]}"; then
  echo "$(basename "${pictures[0]}") has no background rectangle to change" >&2
  status=1
else
  stale_reported "${pictures[0]}"
fi
cp "$scratch/kept" "${pictures[0]}"
icons=("$scratch"/icons/48x48/*.png)
printf 'x' >>"${icons[0]}"
stale_reported "${icons[0]}"
exit $status
