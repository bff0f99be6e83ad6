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
trap 'tmux -L "$socket" kill-server 2>/dev/null || true; rm -rf "$scratch"' EXIT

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

# Each game with the first thing it asks.
first_screens=(
  "mirtz|choose now ==>"
  "pelmindo|do you want to read the introduction (y/n):"
  "trakorama|what is your handle:"
)
status=0
for entry in "${first_screens[@]}"; do
  program=${entry%%|*}
  prompt=${entry#*|}
  tmux -L "$socket" -f /dev/null new-session -d -s "$program" -x 80 -y 50 \
    "cd '$scratch' && PATH='$scratch/tools':\$PATH ./play $program; sleep 600"
  shown=no
  for _ in $(seq 1 600); do
    if tmux -L "$socket" capture-pane -p -t "$program" | grep -qF "$prompt"; then
      shown=yes
      break
    fi
    sleep 0.5
  done
  if [ $shown = yes ]; then
    echo "$program: started and asks \"$prompt\""
  else
    echo "$program: did not start; its window shows:" >&2
    tmux -L "$socket" capture-pane -p -t "$program" >&2 || true
    status=1
  fi
  tmux -L "$socket" kill-session -t "$program" 2>/dev/null || true
done

# No test-only package was looked up.
if grep -iE '^(GTest|GTEST|benchmark|VTERM)' "$scratch/build/CMakeCache.txt"; then
  echo "the games' build looked up a test-only package (above)" >&2
  status=1
fi
exit $status
