#!/usr/bin/env bash
# The package builds the same twice, as Debian's reproducible-builds checks
# try it: one source tree copied into two folders of other names and
# lengths, the programs built in each with the default build type (which
# keeps debug information, whose folders the build ID is computed over),
# and packed with cpack, SOURCE_DATE_EPOCH set for both. The programs and
# the .deb must be equal byte for byte.
#   reproducible_package_test.sh SOURCE_DIR
set -euo pipefail
source_dir=$(cd "$1" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
epoch=$(git -C "$source_dir" log -1 --format=%ct 2>/dev/null || date +%s)
programs=$(awk '/^[a-z]/ { print $1 }' "$source_dir/games")

# build FOLDER: the tree copied into FOLDER, built in FOLDER/build, packed.
build() {
  local folder=$1
  mkdir -p "$folder"
  tar -C "$source_dir" --exclude=./.git --exclude=./build --exclude='./build-*' \
    --exclude='./build*.log' --exclude=./Testing --exclude=./web/node_modules \
    -cf - . | tar -C "$folder" -xf -
  local started=$SECONDS
  if ! (cd "$folder" && export SOURCE_DATE_EPOCH=$epoch &&
    cmake -S . -B build -DBUILD_TESTING=OFF -DBUILD_BENCHMARKS=OFF &&
    cmake --build build && cd build && cpack -G DEB) >"$folder.log" 2>&1; then
    tail -n 40 "$folder.log" >&2
    echo "the package does not build in $folder (above)" >&2
    exit 1
  fi
  echo "built and packed in $folder in $((SECONDS - started)) s"
}

first=$scratch/first
second=$scratch/a-second-folder-of-another-length
build "$first"
build "$second"
status=0
for program in $programs; do
  cmp "$first/build/bin/$program" "$second/build/bin/$program" >&2 || status=1
done
deb=$(cd "$first/build" && ls *.deb)
if ! cmp "$first/build/$deb" "$second/build/$deb" >&2; then
  echo "the two packages differ; their files (-first +second):" >&2
  diff <(dpkg-deb -c "$first/build/$deb") <(dpkg-deb -c "$second/build/$deb") >&2 || true
  status=1
fi
[ $status -ne 0 ] ||
  echo "built in two folders, the programs and $deb are identical"
exit $status
