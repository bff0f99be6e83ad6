# Shell helpers for the tests that start a real program in tmux and wait for
# its first question. Source it:  . tests/support/first_screen.sh

# Each game of the games file with the first thing it asks, "program|question".
first_screens=()
while read -r program folder question; do
  case $program in [a-z]*) first_screens+=("$program|$question") ;; esac
done <"$(dirname "${BASH_SOURCE[0]}")/../../games"
unset program folder question

# shows_first_screen SOCKET NAME COMMAND PROMPT SECONDS
# Runs COMMAND in a detached 80x50 tmux window NAME on a private server of
# its own (named SOCKET-NAME) and waits up to SECONDS for PROMPT to show. On
# success it says so; otherwise it prints what the window shows and returns
# 1. The server is closed either way.
#
# Each window has a server of its own because a tmux server exits once its
# last session is closed, and a client that comes meanwhile reaches the
# dying server and fails ("server exited unexpectedly"): so the next window
# on the same server would now and then never open.
shows_first_screen() {
  local socket=$1-$2 name=$2 command=$3 prompt=$4 seconds=$5 shown=no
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
  close_first_screen_server "$socket"
  [ $shown = yes ]
}

# close_first_screen_server SOCKET
# Stops the tmux server on SOCKET and removes its socket file, which tmux
# leaves behind.
close_first_screen_server() {
  tmux -L "$1" kill-server 2>/dev/null || true
  rm -f "${TMUX_TMPDIR:-/tmp}/tmux-$(id -u)/$1"
}

# close_first_screens SOCKET
# Closes the servers shows_first_screen opened for each game on SOCKET, for
# a script's exit trap (a window may still be open when the script is
# stopped).
close_first_screens() {
  local entry
  for entry in "${first_screens[@]}"; do
    close_first_screen_server "$1-${entry%%|*}"
  done
}
