#!/usr/bin/env bash
# Warnings are errors in a build configured as ours are, and a packager's
# switch turns that off everywhere without editing a file.
#   warning_switch_test.sh CMAKE SOURCE_DIR
set -euo pipefail
cmake=$1
source_dir=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# The compile flags of every target of the games' build configured so.
flags() {
  local dir=$scratch/$1
  shift
  "$cmake" -S "$source_dir" -B "$dir" -DBUILD_TESTING=OFF \
    -DBUILD_BENCHMARKS=OFF "$@" >"$dir.log" 2>&1 ||
    { cat "$dir.log" >&2; exit 1; }
  cat "$dir"/*/CMakeFiles/*.dir/flags.make
}

# Each configuration's flags are read whole before they are searched: grep -q
# stops at the first match, and a writer still writing into the closed pipe
# would die of SIGPIPE and fail the pipeline under pipefail.
status=0
ours=$(flags ours)
if ! grep -q -- '-Werror' <<<"$ours"; then
  echo "a build configured as ours does not make warnings errors" >&2
  status=1
fi
for switch in --compile-no-warning-as-error -DCMAKE_COMPILE_WARNING_AS_ERROR=OFF; do
  switched=$(flags "${switch//[^a-zA-Z]/}" "$switch")
  if grep -- '-Werror' <<<"$switched"; then
    echo "warnings stay errors with $switch (above)" >&2
    status=1
  fi
done
[ $status -eq 0 ] && echo "warnings are errors, and each switch turns that off"
exit $status
