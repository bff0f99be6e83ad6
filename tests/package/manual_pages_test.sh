#!/usr/bin/env bash
# The manual pages format without a single warning, as troff and as the
# UTF-8 text a terminal's man shows.
#   manual_pages_test.sh PAGE...
set -uo pipefail
status=0
for page in "$@"; do
  for device in ps utf8; do
    warnings=$(LC_ALL=C.UTF-8 groff -man -ww -z -T"$device" "$page" 2>&1)
    if [ -n "$warnings" ]; then
      echo "$page (-T$device):" >&2
      echo "$warnings" >&2
      status=1
    fi
  done
done
[ $status -eq 0 ] && echo "$# pages format without warnings"
exit $status
