# Shell helpers for the tests that start a real program in tmux and wait for
# its first question. Source it:  . tests/support/first_screen.sh

# Each game with the first thing it asks.
first_screens=(
  "mirtz|choose now ==>"
  "pelmindo|do you want to read the introduction (y/n):"
  "trakorama|what is your handle:"
)

# shows_first_screen SOCKET NAME COMMAND PROMPT SECONDS
# Runs COMMAND in a detached 80x50 tmux window NAME on the private server
# SOCKET and waits up to SECONDS for PROMPT to show. On success it says so;
# otherwise it prints what the window shows and returns 1. The window is
# closed either way.
shows_first_screen() {
  local socket=$1 name=$2 command=$3 prompt=$4 seconds=$5 shown=no
  tmux -L "$socket" -f /dev/null new-session -d -s "$name" -x 80 -y 50 \
    "$command; sleep 600"
  local tries=$((seconds * 10)) window
  for _ in $(seq 1 "$tries"); do
    # Read the whole window before searching it: grep -q in a pipe may leave
    # capture-pane writing into a closed pipe, and pipefail counts its SIGPIPE.
    window=$(tmux -L "$socket" capture-pane -p -t "$name" 2>/dev/null) || window=
    if grep -qF -- "$prompt" <<<"$window"; then
      shown=yes
      break
    fi
    sleep 0.1
  done
  if [ $shown = yes ]; then
    echo "$name: started and asks \"$prompt\""
  else
    echo "$name: did not start; its window shows:" >&2
    tmux -L "$socket" capture-pane -p -t "$name" >&2 || true
  fi
  tmux -L "$socket" kill-session -t "$name" 2>/dev/null || true
  [ $shown = yes ]
}
