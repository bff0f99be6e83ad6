#!/usr/bin/env bash
# The programs alone, as a distribution builds them, in one build type with
# one compiler, warnings as errors: the Release-like types that the test
# command's other builds leave out.
#   programs_build_test.sh SOURCE_DIR COMPILER BUILD_TYPE
set -euo pipefail
source_dir=$1
compiler=$2
type=$3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
started=$SECONDS
if cmake -S "$source_dir" -B "$scratch/build" -DCMAKE_BUILD_TYPE="$type" \
  -DCMAKE_CXX_COMPILER="$compiler" -DCMAKE_COMPILE_WARNING_AS_ERROR=ON \
  -DBUILD_TESTING=OFF -DBUILD_BENCHMARKS=OFF >"$scratch/log" 2>&1 &&
  cmake --build "$scratch/build" >>"$scratch/log" 2>&1; then
  echo "$compiler $type: the programs built in $((SECONDS - started)) s," \
    "without a warning"
else
  tail -n 40 "$scratch/log" >&2
  echo "$compiler $type: the programs do not build (above)" >&2
  exit 1
fi
