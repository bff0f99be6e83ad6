#!/usr/bin/env bash
# The README's Install section run as a packager runs it: its two command
# blocks as the README prints them (read from it, so the test follows every
# change there), in a scratch copy of the source tree, with the compiler
# that CXX names, the install into a scratch root through DESTDIR.
#   readme_install_test.sh SOURCE_DIR COMPILER
# The blocks' sudo runs its command as it is (DESTDIR keeps the install in
# the scratch root), and their `apt install ./FILE.deb` unpacks the package
# there instead. The build must succeed and print no warning (the build
# does not stop on one, so the log is read for it), only the programs of
# the games file are built and installed, and lintian finds no error or
# warning in the package.
set -euo pipefail
source_dir=$(cd "$1" && pwd)
compiler=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

programs=$(awk '/^[a-z]/ { print $1 }' "$source_dir/games" | LC_ALL=C sort)

# The fenced blocks of the README's "## Install" section, one after another.
blocks=$(awk '
  /^## / { inside = ($0 == "## Install") ; next }
  inside && /^```/ { fenced = !fenced; next }
  inside && fenced { print }' "$source_dir/README.md")
grep -q 'cmake --install' <<<"$blocks" ||
  { echo "the README's Install section has no cmake --install" >&2; exit 1; }
grep -q 'cpack' <<<"$blocks" ||
  { echo "the README's Install section has no cpack" >&2; exit 1; }
echo "the README's Install blocks, as run:"
sed 's/^/  /' <<<"$blocks"

# The two commands that would change the machine, made to leave it alone.
stand_ins='
sudo() { "$@"; }
apt() {
  [ "$1" = install ] || { echo "apt $1: not run by the test" >&2; return 1; }
  shift
  local deb
  for deb in "$@"; do
    [ -f "$deb" ] || { echo "apt install: no $deb here" >&2; return 1; }
    cp "$deb" "$PACKAGE_OUT/" && dpkg-deb -x "$deb" "$PACKAGE_ROOT"
  done
}
'

status=0

# run_blocks FOLDER: the source tree copied into FOLDER/source, and the
# blocks run there; the installed files land in FOLDER/install, the
# package's in FOLDER/package.
run_blocks() {
  local folder=$1
  mkdir -p "$folder/source" "$folder/install" "$folder/package" "$folder/out"
  tar -C "$source_dir" --exclude=./.git --exclude=./build --exclude='./build-*' \
    --exclude='./build*.log' --exclude=./Testing --exclude=./web/node_modules \
    -cf - . | tar -C "$folder/source" -xf -
  local started=$SECONDS
  if ! (cd "$folder/source" &&
    env CXX="$compiler" DESTDIR="$folder/install" PACKAGE_ROOT="$folder/package" PACKAGE_OUT="$folder/out" \
      bash -euo pipefail -c "$stand_ins$blocks") >"$folder/log" 2>&1; then
    echo "the README's Install blocks fail with $compiler in $folder:" >&2
    tail -n 40 "$folder/log" >&2
    exit 1
  fi
  echo "the blocks ran with $compiler in $((SECONDS - started)) s"
  if grep -E 'warning:|CMake Warning' "$folder/log" >&2; then
    echo "the blocks ran, but with $compiler the build warns (above):" \
      "a build of ours makes that an error" >&2
    status=1
  fi
  local built
  built=$(ls "$folder/source/build-release/bin" | LC_ALL=C sort)
  if [ "$built" != "$programs" ]; then
    echo "the Install block built $(echo $built), not the programs" \
      "$(echo $programs)" >&2
    status=1
  fi
  local program
  for program in $programs; do
    [ -x "$folder/install/usr/local/games/$program" ] ||
      { echo "cmake --install put no $program in /usr/local/games" >&2; status=1; }
    [ -x "$folder/package/usr/games/$program" ] ||
      { echo "the package holds no $program in /usr/games" >&2; status=1; }
  done
}

run_blocks "$scratch/a"
deb=$(ls "$scratch"/a/out/*.deb)
if ! lintian --display-info --display-experimental --pedantic \
  --fail-on error,warning "$deb" >"$scratch/lintian.log" 2>&1; then
  echo "lintian finds fault with the package:" >&2
  grep -v '^running with root privileges' "$scratch/lintian.log" >&2
  status=1
else
  echo "lintian: no error or warning in $(basename "$deb")"
  grep '^[IPX]:' "$scratch/lintian.log" || true
fi

exit $status
