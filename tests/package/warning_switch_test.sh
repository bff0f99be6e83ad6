#!/usr/bin/env bash
# Warnings are errors only where the switch asks for it: a build configured
# as the README's Play and Install sections do (and so the package) shows
# warnings and goes on; -DCMAKE_COMPILE_WARNING_AS_ERROR=ON, as ./run-tests
# and CI configure, makes them errors; and CMake's own command-line switch
# turns that off again without editing a file.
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
players=$(flags players)
if grep -- '-Werror' <<<"$players"; then
  echo "a player's build makes warnings errors (above)" >&2
  status=1
fi
ours=$(flags ours -DCMAKE_COMPILE_WARNING_AS_ERROR=ON)
if ! grep -q -- '-Werror' <<<"$ours"; then
  echo "-DCMAKE_COMPILE_WARNING_AS_ERROR=ON does not make warnings errors" >&2
  status=1
fi
if "$cmake" --help 2>/dev/null | grep -q -- --compile-no-warning-as-error; then
  switched=$(flags switched -DCMAKE_COMPILE_WARNING_AS_ERROR=ON \
    --compile-no-warning-as-error)
  if grep -- '-Werror' <<<"$switched"; then
    echo "warnings stay errors with --compile-no-warning-as-error (above)" >&2
    status=1
  fi
fi
[ $status -eq 0 ] &&
  echo "warnings are errors only when switched on, and CMake's switch turns that off"
exit $status
