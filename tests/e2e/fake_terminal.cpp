#include "fake_terminal.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>

#include "tmux_session.h"

namespace e2e {

namespace {
const std::string kBackgroundQuestion = "\x1b]11;?\a";
const std::string kAttributesQuestion = "\x1b[c";
}  // namespace

FakeTerminal::FakeTerminal(const std::vector<std::string>& program, int columns,
                           int rows,
                           const std::map<std::string, std::string>& env,
                           TerminalAnswers answers, bool traceWrites)
    : answers_(std::move(answers)), tracing_(traceWrites) {
  winsize size{};
  size.ws_col = static_cast<unsigned short>(columns);
  size.ws_row = static_cast<unsigned short>(rows);
  const std::string path = TmuxSession::ProgramPath(program.at(0));
  pid_ = forkpty(&master_, nullptr, nullptr, &size);
  if (pid_ == 0) {
    setenv("LANG", "C.UTF-8", 1);
    setenv("TERM", "xterm-256color", 1);
    unsetenv("COLORFGBG");
    unsetenv("CONSOLE_BACKGROUND");
    unsetenv("COLORTERM");
    for (const auto& [name, value] : env) {
      if (value.empty()) {
        unsetenv(name.c_str());
      } else {
        setenv(name.c_str(), value.c_str(), 1);
      }
    }
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(path.c_str()));
    for (size_t i = 1; i < program.size(); ++i) {
      argv.push_back(const_cast<char*>(program[i].c_str()));
    }
    argv.push_back(nullptr);
    // A sanitized build's leak check would trace the program itself.
    setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    if (traceWrites) ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
    execv(path.c_str(), argv.data());
    _exit(127);
  }
  if (tracing_) {
    int status = 0;
    waitpid(pid_, &status, 0);  // stopped at the start of the program
    ptrace(PTRACE_SETOPTIONS, pid_, nullptr,
           PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL);
    ptrace(PTRACE_SYSCALL, pid_, nullptr, nullptr);
  }
}

void FakeTerminal::ServeTrace() {
  if (!tracing_ || exited_) return;
  int status = 0;
  while (waitpid(pid_, &status, WNOHANG) == pid_) {
    if (WIFEXITED(status) || WIFSIGNALED(status)) {
      exited_ = true;
      exitStatus_ = status;
      return;
    }
    int deliver = 0;
    if (WSTOPSIG(status) == (SIGTRAP | 0x80)) {
      __ptrace_syscall_info call{};
      ptrace(PTRACE_GET_SYSCALL_INFO, pid_,
             reinterpret_cast<void*>(sizeof call), &call);
      if (call.op == PTRACE_SYSCALL_INFO_ENTRY) {
        writeUnderWay_ =
            call.entry.nr == SYS_write && call.entry.args[0] == STDOUT_FILENO;
      } else if (call.op == PTRACE_SYSCALL_INFO_EXIT && writeUnderWay_) {
        if (!call.exit.is_error) {
          writes_.push_back(static_cast<size_t>(call.exit.rval));
        }
        writeUnderWay_ = false;
      }
    } else if (WSTOPSIG(status) != SIGTRAP) {
      deliver = WSTOPSIG(status);  // a signal for the program
    }
    ptrace(PTRACE_SYSCALL, pid_, nullptr,
           reinterpret_cast<void*>(static_cast<intptr_t>(deliver)));
  }
}

FakeTerminal::~FakeTerminal() {
  if (pid_ > 0 && !exited_) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (master_ >= 0) close(master_);
}

// The answers go back once the whole question is in and the delay passed.
void FakeTerminal::Answer() {
  const size_t question = output_.find(kBackgroundQuestion);
  if (!asked_ && question != std::string::npos &&
      output_.find(kAttributesQuestion, question) != std::string::npos) {
    asked_ = std::chrono::steady_clock::now();
    pending_ = answers_.pieces;
    if (pending_.empty()) {
      std::string answer;
      if (answers_.background) {
        answer += "\x1b]11;" + *answers_.background + "\x1b\\";
      }
      if (answers_.deviceAttributes) answer += "\x1b[?62;22c";
      if (!answer.empty()) pending_.push_back({answers_.delay, answer});
    }
  }
  while (!pending_.empty() &&
         std::chrono::steady_clock::now() >= *asked_ + pending_.front().first) {
    Type(pending_.front().second);
    pending_.erase(pending_.begin());
  }
}

bool FakeTerminal::ReadSome(std::chrono::steady_clock::time_point until) {
  ServeTrace();
  Answer();
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
      until - std::chrono::steady_clock::now());
  if (tracing_) {
    // A traced program waits at each system call for the test.
    left = std::min(left, std::chrono::milliseconds(1));
  } else if (!pending_.empty()) {
    left = std::min(left, std::chrono::milliseconds(5));
  }
  if (left.count() < 0) left = std::chrono::milliseconds(0);
  pollfd fd{master_, POLLIN, 0};
  if (poll(&fd, 1, static_cast<int>(left.count())) <= 0) return true;
  char buffer[4096];
  const ssize_t n = read(master_, buffer, sizeof buffer);
  if (n <= 0) {
    ServeTrace();
    return false;
  }
  output_.append(buffer, static_cast<size_t>(n));
  Answer();
  return true;
}

bool FakeTerminal::ReadUntil(const std::string& needle,
                             std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (output_.find(needle) == std::string::npos) {
    if (std::chrono::steady_clock::now() >= end) return false;
    if (!ReadSome(end)) return false;
  }
  return true;
}

void FakeTerminal::ReadFor(std::chrono::milliseconds duration) {
  const auto end = std::chrono::steady_clock::now() + duration;
  while (std::chrono::steady_clock::now() < end && ReadSome(end)) {
  }
}

void FakeTerminal::ReadToEnd() {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (std::chrono::steady_clock::now() < end && ReadSome(end)) {
  }
}

void FakeTerminal::Resize(int columns, int rows) {
  winsize size{};
  size.ws_col = static_cast<unsigned short>(columns);
  size.ws_row = static_cast<unsigned short>(rows);
  ioctl(master_, TIOCSWINSZ, &size);  // the program gets SIGWINCH
}

void FakeTerminal::Type(const std::string& keys) {
  ASSERT_EQ(write(master_, keys.data(), keys.size()),
            static_cast<ssize_t>(keys.size()));
}

int FakeTerminal::Wait() {
  while (tracing_ && !exited_) {
    ServeTrace();
    if (!exited_) ReadFor(std::chrono::milliseconds(5));
  }
  int status = exitStatus_;
  if (!exited_) waitpid(pid_, &status, 0);
  exited_ = true;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace e2e
