#!/usr/bin/env bash
# Builds everything (games, tests, benchmarks) from a scratch copy of the
# source tree in each of CMake's four build types with GCC and with Clang,
# warnings as errors, as a packager's build would meet them. It takes a
# while, so ./run-tests builds only the programs of the Release-like types
# (the README's Install block with both compilers, and MinSizeRel) and
# leaves this out:
#   tests/all_build_types.sh [JOBS]      (JOBS: every processor by default)
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${1:-${JOBS:-$(nproc)}}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
tar --exclude=./.git --exclude='./build' --exclude='./build-*' \
  --exclude=./web/node_modules -cf - . |
  tar -C "$scratch" -xf -

failed=()
for compiler in g++ clang++; do
  for type in Debug Release RelWithDebInfo MinSizeRel; do
    dir="$scratch/build-$compiler-$type"
    started=$SECONDS
    if cmake -S "$scratch" -B "$dir" -DCMAKE_BUILD_TYPE="$type" \
      -DCMAKE_CXX_COMPILER="$compiler" -DCMAKE_COMPILE_WARNING_AS_ERROR=ON \
      >"$dir.log" 2>&1 &&
      cmake --build "$dir" -j"$jobs" >>"$dir.log" 2>&1; then
      echo "$compiler $type: built in $((SECONDS - started)) s"
    else
      echo "$compiler $type: FAILED; the end of its log:"
      tail -n 30 "$dir.log"
      failed+=("$compiler $type")
    fi
    rm -rf "$dir"
  done
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "failed: ${failed[*]}"
  exit 1
fi
echo "all eight builds passed"
