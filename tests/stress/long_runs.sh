#!/usr/bin/env bash
# The long runs behind the test command's short ones, on a build of the
# tests (by default build-sanitize, the one that finds the most):
#   - the ways-out table, 20 runs of every way out on every game;
#   - the soak, a million keys per game;
#   - each fuzz target for ten minutes (needs build-fuzz, as ./run-tests
#     makes it).
# Usage: tests/stress/long_runs.sh [BUILD_DIR] [ways|soak|fuzz ...]
# Each run prints its report; the exit code is 0 when none found anything.
set -uo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build-sanitize}
shift || true
runs=("$@")
[ ${#runs[@]} -gt 0 ] || runs=(ways soak fuzz)
status=0
for run in "${runs[@]}"; do
  case $run in
    ways) "$build/bin/ways_out" --bin "$build/bin" --runs 20 || status=1 ;;
    soak) "$build/bin/soak" --bin "$build/bin" --keys 1000000 || status=1 ;;
    fuzz)
      for target in key_decoder_fuzz typed_input_fuzz; do
        mkdir -p "build-fuzz/tests/fuzz/found/$target"
        build-fuzz/bin/$target -max_total_time=600 -print_final_stats=1 \
          -artifact_prefix=build-fuzz/tests/fuzz/ \
          "build-fuzz/tests/fuzz/found/$target" "tests/fuzz/corpus/$target" ||
          status=1
      done ;;
    *) echo "long_runs.sh: no run called $run (ways, soak, fuzz)" >&2; exit 2 ;;
  esac
done
exit $status
