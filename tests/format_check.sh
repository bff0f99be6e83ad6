#!/usr/bin/env bash
# Fails, naming each file, when a C++ source of the project differs from the
# checked-in style (.clang-format); `clang-format -i FILE` puts it right.
#   format_check.sh SOURCE_DIR
set -euo pipefail
cd "$1"
status=0
while IFS= read -r -d '' file; do
  if ! clang-format --dry-run --Werror "$file" 2>/dev/null; then
    echo "not in the project's format: $file (clang-format -i $file)" >&2
    status=1
  fi
done < <(find kit contest chase mines tests bench -name '*.cpp' -print0 -o \
  -name '*.h' -print0)
exit $status
