// Ctrl-C or Ctrl-Z pressed before the terminal has answered the start-up
// questions: the program waits briefly for the answers still to come and
// drops them, so that none lies unread on the terminal for the shell to
// take as typed.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "printable_bytes.h"
#include "pty_program.h"
#include "tmux_session.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

const std::string kAnswers =
    "\x1b]11;rgb:0000/0000/0000\x1b\\\x1bP1$r2 q\x1b\\\x1b[?62;22c";

// What is typed and unread on the terminal of a process, as the next
// reader (the shell) would get it. The terminal's settings stay as they
// were.
std::string UnreadOnTerminalOf(pid_t pid) {
  const std::string path = "/proc/" + std::to_string(pid) + "/fd/0";
  const int fd = open(path.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return "(no terminal)";
  termios kept{};
  tcgetattr(fd, &kept);
  termios reading = kept;
  reading.c_lflag &= ~static_cast<tcflag_t>(ICANON);
  tcsetattr(fd, TCSANOW, &reading);
  std::string unread;
  char chunk[256];
  ssize_t n;
  while ((n = read(fd, chunk, sizeof chunk)) > 0) {
    unread.append(chunk, static_cast<size_t>(n));
  }
  tcsetattr(fd, TCSANOW, &kept);
  close(fd);
  return unread;
}

// Starts the probe (through sh, so that a process stays on the terminal
// once the probe has ended), waits for its questions, presses `key` 150 ms
// after them and answers 300 ms after them.
void PressThenAnswer(pty::Program& program, std::string_view key) {
  ASSERT_TRUE(program.WaitFor("\x1b[c", 5s)) << program.Output();
  const Clock::time_point asked = Clock::now();
  std::this_thread::sleep_until(asked + 150ms);
  program.Type(key);
  while (Clock::now() < asked + 300ms) program.Pump(5ms);
  program.Type(kAnswers);
}

TEST(AnswersAtTheEnd, CtrlCBeforeTheAnswersLeavesNoneForTheShell) {
  pty::Start start;
  start.program = "/bin/sh";
  // The trap keeps sh through the Ctrl-C, as a shell keeps itself.
  start.arguments = {"-c", "trap true INT; '" +
                               e2e::TmuxSession::ProgramPath("kit_probe") +
                               "' keys; echo ended; sleep 5"};
  pty::Program program(start);
  PressThenAnswer(program, "\x03");
  ASSERT_TRUE(program.WaitFor("ended", 5s)) << program.Output();
  ASSERT_TRUE(program.Pid().has_value());
  EXPECT_EQ(kit_test::PrintableBytes(UnreadOnTerminalOf(*program.Pid())), "");
  program.Signal(SIGKILL);
}

TEST(AnswersAtTheEnd, CtrlZBeforeTheAnswersLeavesNoneForTheShell) {
  pty::Start start;
  start.program = e2e::TmuxSession::ProgramPath("kit_probe");
  start.arguments = {"keys"};
  pty::Program program(start);
  PressThenAnswer(program, "\x1a");
  ASSERT_TRUE(program.WaitForStop(5s)) << program.Output();
  program.Pump(200ms);  // what the shell would see meanwhile
  ASSERT_TRUE(program.Pid().has_value());
  EXPECT_EQ(kit_test::PrintableBytes(UnreadOnTerminalOf(*program.Pid())), "");
  // Back in front, the probe reads keys as before.
  program.Continue();
  program.Mark();
  program.Type("a");
  EXPECT_TRUE(program.WaitFor("97 ", 5s)) << program.Output();
  program.Type("q");
  EXPECT_TRUE(program.WaitForEnd(5s).has_value());
}

}  // namespace
