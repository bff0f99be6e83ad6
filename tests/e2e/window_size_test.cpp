// The request for an 80 by 50 window and its undo, on a pseudo-terminal
// that honours the request as xterm does: the probe runs on the slave side,
// and the test plays the terminal on the master side.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <string>

#include "tmux_session.h"

namespace {

using namespace std::chrono_literals;

class FakeTerminal {
 public:
  FakeTerminal(int columns, int rows) {
    winsize size{};
    size.ws_col = static_cast<unsigned short>(columns);
    size.ws_row = static_cast<unsigned short>(rows);
    pid_ = forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ == 0) {
      const std::string probe = e2e::TmuxSession::ProgramPath("kit_probe");
      setenv("LANG", "C.UTF-8", 1);
      // The probe draws its picture whatever TERM the tests run under.
      setenv("TERM", "xterm-256color", 1);
      execl(probe.c_str(), probe.c_str(), "picture", static_cast<char*>(nullptr));
      _exit(127);
    }
  }
  ~FakeTerminal() {
    if (pid_ > 0 && !exited_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) close(master_);
  }

  // Reads what the program sends until needle shows up in it.
  bool ReadUntil(const std::string& needle, std::chrono::milliseconds limit = 5s) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (output_.find(needle) == std::string::npos) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          end - std::chrono::steady_clock::now());
      if (left.count() <= 0) return false;
      pollfd fd{master_, POLLIN, 0};
      if (poll(&fd, 1, static_cast<int>(left.count())) <= 0) continue;
      char buffer[4096];
      const ssize_t n = read(master_, buffer, sizeof buffer);
      if (n <= 0) return false;
      output_.append(buffer, static_cast<size_t>(n));
    }
    return true;
  }
  // Reads everything until the program has closed the terminal.
  void ReadToEnd() {
    while (ReadUntil(std::string(1, '\0'), 5s)) {
    }
  }
  void Resize(int columns, int rows) {
    winsize size{};
    size.ws_col = static_cast<unsigned short>(columns);
    size.ws_row = static_cast<unsigned short>(rows);
    ioctl(master_, TIOCSWINSZ, &size);  // the program gets SIGWINCH
  }
  void Type(const std::string& keys) {
    ASSERT_EQ(write(master_, keys.data(), keys.size()),
              static_cast<ssize_t>(keys.size()));
  }
  int Wait() {
    int status = 0;
    waitpid(pid_, &status, 0);
    exited_ = true;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  const std::string& Output() const { return output_; }

 private:
  int master_ = -1;
  pid_t pid_ = -1;
  bool exited_ = false;
  std::string output_;
};

TEST(WindowSize, AnHonouredRequestIsUndoneAtTheEnd) {
  FakeTerminal terminal(100, 30);
  ASSERT_TRUE(terminal.ReadUntil("\x1b[8;50;80t")) << terminal.Output();
  terminal.Resize(80, 50);
  ASSERT_TRUE(terminal.ReadUntil(">> ready")) << terminal.Output();
  terminal.Type("q");
  terminal.ReadToEnd();
  EXPECT_NE(terminal.Output().find("goodbye."), std::string::npos);
  EXPECT_EQ(terminal.Wait(), 1);
  EXPECT_NE(terminal.Output().find("\x1b[8;30;100t"), std::string::npos)
      << "the window gets its old size back";
}

TEST(WindowSize, TheUndoAlsoComesWhenASignalEndsTheProgram) {
  FakeTerminal terminal(100, 30);
  ASSERT_TRUE(terminal.ReadUntil("\x1b[8;50;80t")) << terminal.Output();
  terminal.Resize(80, 50);
  ASSERT_TRUE(terminal.ReadUntil(">> ready")) << terminal.Output();
  terminal.Type("s");  // the probe crashes
  EXPECT_TRUE(terminal.ReadUntil("\x1b[8;30;100t")) << terminal.Output();
  EXPECT_EQ(terminal.Wait(), 128 + SIGSEGV);
}

TEST(WindowSize, ARefusedRequestLeavesTheSizeAlone) {
  FakeTerminal terminal(90, 30);
  ASSERT_TRUE(terminal.ReadUntil("\x1b[8;50;80t")) << terminal.Output();
  ASSERT_TRUE(terminal.ReadUntil("needs a window of 80 by 50")) << terminal.Output();
  // The player enlarges the window by hand instead.
  terminal.Resize(120, 60);
  ASSERT_TRUE(terminal.ReadUntil(">> ready")) << terminal.Output();
  terminal.Type("q");
  terminal.ReadToEnd();
  EXPECT_NE(terminal.Output().find("goodbye."), std::string::npos);
  EXPECT_EQ(terminal.Wait(), 1);
  EXPECT_EQ(terminal.Output().find("\x1b[8;30;90t"), std::string::npos);
}

}  // namespace
