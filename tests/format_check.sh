#!/usr/bin/env bash
# Fails, naming each file, when a C++ source of the project differs from the
# checked-in style (.clang-format); `clang-format -i FILE` puts it right.
# Another major version of clang-format formats some constructs otherwise,
# so the check says which one it expects instead of failing on every file.
#   format_check.sh SOURCE_DIR
set -euo pipefail
cd "$1"
expected=14
version=$(clang-format --version)
if [[ ! $version =~ version\ $expected\. ]]; then
  echo "the format is checked with clang-format $expected; this is: $version" >&2
  exit 1
fi
# The kit, the tests, the benchmarks and every game's folder as the games
# file names it.
folders=(kit tests bench)
mapfile -t -O ${#folders[@]} folders < <(awk '/^[a-z]/ { print $2 }' games)
for folder in "${folders[@]}"; do
  [ -d "$folder" ] || { echo "no folder $folder to check" >&2; exit 1; }
done
files=()
while IFS= read -r -d '' file; do files+=("$file"); done < <(
  find "${folders[@]}" -name '*.cpp' -print0 -o -name '*.h' -print0)
# One clang-format for every file; each report line begins with the file.
report=$(clang-format --dry-run "${files[@]}" 2>&1) || true
mapfile -t unformatted < <(sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: warning:.*/\1/p' \
  <<<"$report" | sort -u)
for file in "${unformatted[@]}"; do
  echo "not in the project's format: $file (clang-format -i $file)" >&2
done
[ ${#unformatted[@]} -eq 0 ]
