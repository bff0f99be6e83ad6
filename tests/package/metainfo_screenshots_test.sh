#!/usr/bin/env bash
# Every screenshot a game's AppStream metadata names is a picture that the
# repository holds: a software centre shows it from the repository's files
# online, where a missing one is seen by no test but this.
#   metainfo_screenshots_test.sh SOURCE_DIR PROGRAM...
set -euo pipefail
source_dir=$1
shift
status=0
for program in "$@"; do
  template=$source_dir/packaging/$program.metainfo.xml.in
  [ -f "$template" ] || { echo "$program has no $template" >&2; status=1; continue; }
  pictures=$(sed -n 's|.*<image>@PICTURES_URL@/\([^<]*\)</image>.*|\1|p' "$template")
  [ -n "$pictures" ] ||
    { echo "packaging/$program.metainfo.xml.in shows no screenshot" >&2; status=1; }
  for picture in $pictures; do
    if [ -f "$source_dir/docs/pictures/$picture" ]; then
      echo "$program: docs/pictures/$picture"
    else
      echo "packaging/$program.metainfo.xml.in shows docs/pictures/$picture," \
        "which does not exist: draw it (the pictures target) or name another" >&2
      status=1
    fi
  done
done
exit $status
