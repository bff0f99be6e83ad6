#!/usr/bin/env bash
# ./play as a player runs it on a fresh machine: from a copy of the source
# tree with no build in it, and with every package under the system prefixes
# hidden from CMake, so that a game whose build looked up GoogleTest, Google
# Benchmark or libvterm fails here. Each game must show its first screen.
#   play_from_scratch.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
scratch=$(mktemp -d)
socket="play-from-scratch-$$"
. "$(dirname "$0")/../support/first_screen.sh"
trap 'close_first_screens "$socket"; rm -rf "$scratch"' EXIT

tar -C "$source_dir" --exclude=./.git --exclude='./build' --exclude='./build-*' \
  -cf - . | tar -C "$scratch/" -xf -
mkdir "$scratch/tools"
real_cmake=$(command -v cmake)
cat >"$scratch/tools/cmake" <<WRAPPER
#!/usr/bin/env bash
# Configures with the system prefixes ignored by every find_ command.
case " \$* " in
  *" -S "*) exec "$real_cmake" -DCMAKE_IGNORE_PREFIX_PATH="/usr;/usr/local;/" "\$@" ;;
esac
exec "$real_cmake" "\$@"
WRAPPER
chmod +x "$scratch/tools/cmake"

status=0
for entry in "${first_screens[@]}"; do
  program=${entry%%|*}
  shows_first_screen "$socket" "$program" \
    "cd '$scratch' && PATH='$scratch/tools':\$PATH ./play $program" \
    "${entry#*|}" 300 || status=1
done

# No test-only package was looked up.
if grep -iE '^(GTest|GTEST|benchmark|VTERM)' "$scratch/build/CMakeCache.txt"; then
  echo "the games' build looked up a test-only package (above)" >&2
  status=1
fi
exit $status
