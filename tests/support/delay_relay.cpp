// A slow link between a terminal and a program, as over SSH: the program
// runs on a pseudo-terminal of the relay's own, and every byte between the
// two sides arrives half the round trip after it was sent, in the pieces it
// was sent in. The window's size is passed on as it changes.
//
//   delay_relay 60 build/bin/mirtz      mirtz 60 ms of round trip away
//
// The relay ends with the program's exit code (128 and the signal's number
// when a signal ended it). Run it on a terminal (a test's pseudo-terminal,
// or a real one by hand): its own side is set raw, so that Ctrl-C and the
// like reach the program's terminal as the bytes they are. Job control
// stays on the program's side: a Ctrl-Z stops the program with nobody to
// bring it back.
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

struct Piece {
  Clock::time_point due;
  std::string bytes;
};

// The bytes on their way in one direction.
struct Lane {
  int from;
  int to;
  std::deque<Piece> pieces;
  bool open = true;
};

volatile sig_atomic_t resized = 0;
void NoteResize(int) { resized = 1; }

void PassWindowSize(int from, int to) {
  winsize size{};
  if (ioctl(from, TIOCGWINSZ, &size) == 0) ioctl(to, TIOCSWINSZ, &size);
}

// Writes what is due; false when the other side is gone.
bool Deliver(Lane& lane, Clock::time_point now) {
  while (!lane.pieces.empty() && lane.pieces.front().due <= now) {
    std::string& bytes = lane.pieces.front().bytes;
    const ssize_t n = write(lane.to, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EAGAIN) return true;
    if (n <= 0) return false;
    bytes.erase(0, static_cast<size_t>(n));
    if (bytes.empty()) lane.pieces.pop_front();
  }
  return true;
}

int ExitStatus(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: delay_relay ROUND_TRIP_MS PROGRAM [ARG...]\n");
    return 2;
  }
  const auto oneWay = std::chrono::microseconds(
      static_cast<long long>(std::atof(argv[1]) * 1000 / 2));
  winsize size{80, 24, 0, 0};
  ioctl(STDIN_FILENO, TIOCGWINSZ, &size);
  int master = -1;
  const pid_t child = forkpty(&master, nullptr, nullptr, &size);
  if (child < 0) {
    std::perror("delay_relay: forkpty");
    return 2;
  }
  if (child == 0) {
    execv(argv[2], argv + 2);
    std::perror("delay_relay: exec");
    _exit(127);
  }
  termios saved{};
  const bool onTerminal = tcgetattr(STDIN_FILENO, &saved) == 0;
  if (onTerminal) {
    termios raw = saved;
    cfmakeraw(&raw);
    tcsetattr(STDIN_FILENO, TCSANOW, &raw);
  }
  struct sigaction action {};
  action.sa_handler = NoteResize;
  sigaction(SIGWINCH, &action, nullptr);

  Lane toProgram{STDIN_FILENO, master, {}};
  Lane toTerminal{master, STDOUT_FILENO, {}};
  for (;;) {
    if (resized) {
      resized = 0;
      PassWindowSize(STDIN_FILENO, master);
    }
    const Clock::time_point now = Clock::now();
    if (!Deliver(toProgram, now)) toProgram.pieces.clear();
    if (!Deliver(toTerminal, now)) break;
    // Once the program's side has closed and its last bytes went out, the
    // relay ends too.
    if (!toTerminal.open && toTerminal.pieces.empty()) break;
    pollfd fds[2] = {{toProgram.open ? STDIN_FILENO : -1, POLLIN, 0},
                     {toTerminal.open ? master : -1, POLLIN, 0}};
    int timeoutMs = 100;
    for (const Lane* lane : {&toProgram, &toTerminal}) {
      if (lane->pieces.empty()) continue;
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          lane->pieces.front().due - now);
      timeoutMs = std::min<int>(timeoutMs, std::max<int>(0, left.count() + 1));
    }
    if (poll(fds, 2, timeoutMs) < 0 && errno != EINTR) break;
    for (int i = 0; i < 2; ++i) {
      Lane& lane = i == 0 ? toProgram : toTerminal;
      if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      char buffer[4096];
      const ssize_t n = read(lane.from, buffer, sizeof buffer);
      if (n > 0) {
        lane.pieces.push_back({Clock::now() + oneWay,
                               std::string(buffer, static_cast<size_t>(n))});
      } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
        lane.open = false;
      }
    }
  }
  if (onTerminal) tcsetattr(STDIN_FILENO, TCSANOW, &saved);
  int status = 0;
  if (waitpid(child, &status, WNOHANG) == 0) {
    kill(child, SIGHUP);
    waitpid(child, &status, 0);
  }
  return ExitStatus(status);
}
