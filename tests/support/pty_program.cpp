/*
 * Opens a pseudo-terminal, starts a program on its slave side and works the master side from the
 * test. Normally a forked keeper starts the program and sends one-line reports through a pipe, and
 * a second pipe tells it to continue a stopped program; a traced program is instead forked and
 * stepped by the test. Everything moves forward through Pump, which gathers reports or trace
 * stops, reads output, hands it to the recorders and sends due answers. The waiting methods are
 * loops around Pump, so between calls nothing is read, and a traced program stays at its next
 * system call.
 */
#include "pty_program.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace pty {

namespace {

using Clock = std::chrono::steady_clock;

// Written once in the keeper and read by its SIGHUP handler, hence the signal-safe type. Zero
// means that no program has been forked yet.
volatile sig_atomic_t keptProgram = 0;

// The keeper passes a hang-up on to the program, as a shell does to its jobs.
void KeeperHangUp(int) {
  if (keptProgram > 0) {
    kill(-keptProgram, SIGHUP);
    // A stopped program cannot act on the hang-up, so it is woken as well.
    kill(-keptProgram, SIGCONT);
  }
}

// A report is a letter, a blank, a number and a line end. ReadReports counts on that shape: it
// takes the number from the third character on.
void Report(int fd, const char* format, int value) {
  char line[32];
  const int n = std::snprintf(line, sizeof line, format, value);
  (void)!write(fd, line, static_cast<size_t>(n));
}

// In the program's own process: its terminal, signals, environment and
// command line; output is where its standard output goes.
[[noreturn]] void Exec(const Start& start, int slave, int keyboard,
                       int output) {
  // Ignored signals stay ignored across fork and execv. The keeper ignores five of these, so
  // without the reset Ctrl-C or Ctrl-Z would not affect the program.
  for (int signal : {SIGTTOU, SIGTTIN, SIGTSTP, SIGHUP, SIGINT, SIGQUIT}) {
    ::signal(signal, SIG_DFL);
  }
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  if (start.keyboardClosed) {
    close(STDIN_FILENO);
  } else {
    dup2(keyboard >= 0 ? keyboard : slave, STDIN_FILENO);
  }
  dup2(output, STDOUT_FILENO);
  // The program's standard output must be the last write end of the copier's pipe. With this
  // descriptor left open, closing standard output would not give the copier its end of input.
  if (output != slave) close(output);
  dup2(slave, STDERR_FILENO);
  setenv("LANG", "C.UTF-8", 1);
  setenv("TERM", "xterm-256color", 1);
  for (const char* name :
       {"LC_ALL", "COLORTERM", "COLORFGBG", "CONSOLE_BACKGROUND", "VTE_VERSION",
        "KONSOLE_VERSION", "XTERM_VERSION"}) {
    unsetenv(name);
  }
  if (start.traceWrites) {
    // A sanitized build's leak check would trace the program itself.
    setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    // From here on execv stops the process with SIGTRAP before the new program's first
    // instruction; StartTraced waits for that stop.
    ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
  }
  // Applied after the defaults above, so a test's entry wins over them. The first '=' splits:
  // "A=b=c" sets A to "b=c", "A=" sets it to the empty string, and "A" removes it.
  for (const std::string& entry : start.environment) {
    const size_t equals = entry.find('=');
    if (equals == std::string::npos) {
      unsetenv(entry.c_str());
    } else {
      setenv(entry.substr(0, equals).c_str(), entry.substr(equals + 1).c_str(),
             1);
    }
  }
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(start.program.c_str()));
  for (const std::string& argument : start.arguments) {
    argv.push_back(const_cast<char*>(argument.c_str()));
  }
  argv.push_back(nullptr);
  execv(start.program.c_str(), argv.data());
  // Reached when execv fails; 127 is the code shells use for a command not found. _exit leaves
  // alone the exit handlers and the unflushed output inherited from the test.
  _exit(127);
}

// The reader at the other end of `program | tee log`, in the program's
// job: it copies the pipe onto the terminal until the pipe's end, and dies
// of the signals of the terminal's keys as tee does. Returns the pipe's
// end the program writes.
int StartCopier(int slave) {
  int ends[2];
  if (pipe(ends) != 0) _exit(126);
  // The child becomes the copier, while the parent returns and goes on to become the program. So
  // the keeper waits for the program itself, not for the copier.
  if (fork() == 0) {
    // While the copier held a write end itself, its read would never report the end of the pipe.
    close(ends[1]);
    for (int signal : {SIGINT, SIGQUIT, SIGPIPE, SIGTSTP}) {
      ::signal(signal, SIG_DFL);
    }
    char chunk[4096];
    for (;;) {
      const ssize_t n = read(ends[0], chunk, sizeof chunk);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) _exit(0);
      // The terminal may take part of a chunk: if 1000 of 4096 bytes go out, the next round writes
      // 3096 from offset 1000.
      for (ssize_t done = 0; done < n;) {
        const ssize_t wrote =
            write(slave, chunk + done, static_cast<size_t>(n - done));
        if (wrote < 0 && errno != EINTR) _exit(1);
        if (wrote > 0) done += wrote;
      }
    }
  }
  // With the copier holding the sole read end, the program's writes fail once the copier has died
  // instead of filling a pipe nobody empties.
  close(ends[0]);
  return ends[1];
}

// The program in a process group of its own, in the foreground.
[[noreturn]] void StartProgram(const Start& start, int slave, int keyboard) {
  // Keep makes the same call from the parent's side. Whichever process runs first, the group
  // exists before either uses it.
  setpgid(0, 0);
  // Taking the foreground from a background group raises SIGTTOU. It is still ignored here, as
  // inherited from the keeper, so this must come before Exec restores the default.
  tcsetpgrp(slave, getpid());
  Exec(start, slave, keyboard,
       start.outputThroughPipe ? StartCopier(slave) : slave);
}

// The keeper: session leader of the terminal, the program's parent, and the
// shell that puts it in the foreground and continues it after a stop.
[[noreturn]] void Keep(const Start& start, int slave, int keyboard, int reports,
                       int control) {
  // A terminal can become the controlling one only for a session leader that has none, so setsid
  // has to come before TIOCSCTTY.
  setsid();
  ioctl(slave, TIOCSCTTY, 0);
  for (int signal : {SIGTTOU, SIGTTIN, SIGTSTP, SIGINT, SIGQUIT}) {
    ::signal(signal, SIG_IGN);
  }
  ::signal(SIGPIPE, SIG_IGN);
  const pid_t program = fork();
  if (program == 0) {
    close(reports);
    close(control);
    StartProgram(start, slave, keyboard);
  }
  setpgid(program, program);
  // Set before the handler is installed, so the handler finds a valid group.
  keptProgram = program;
  struct sigaction hangUp {};
  hangUp.sa_handler = KeeperHangUp;
  sigaction(SIGHUP, &hangUp, nullptr);
  Report(reports, "P %d\n", program);
  for (;;) {
    int status = 0;
    rusage usage{};
    // WUNTRACED makes stops return here as well as endings. The hang-up handler can interrupt the
    // wait, which is then simply repeated.
    if (wait4(program, &status, WUNTRACED, &usage) < 0) {
      if (errno == EINTR) continue;
      _exit(1);
    }
    if (WIFSTOPPED(status)) {
      // The keeper takes the foreground as a shell does, then blocks until Continue sends a byte.
      // The end of the control pipe releases it too.
      tcsetpgrp(slave, getpgrp());
      Report(reports, "S %d\n", WSTOPSIG(status));
      char command = 0;
      while (read(control, &command, 1) < 0 && errno == EINTR) {
      }
      // The foreground goes back before SIGCONT. In the other order the program could read the
      // terminal while still in the background and be stopped again by SIGTTIN.
      tcsetpgrp(slave, program);
      kill(-program, SIGCONT);
      continue;
    }
    // Microseconds of user and system time: 1.25 s and 0.5 s give 1 * 1000000 + 250000 + 500000 =
    // 1750000. This and the memory report precede "X", because Used hands out the figures as soon
    // as the ending is known.
    Report(reports, "C %d\n",
           static_cast<int>((usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) *
                                1000000 +
                            usage.ru_utime.tv_usec + usage.ru_stime.tv_usec));
    Report(reports, "M %d\n", static_cast<int>(usage.ru_maxrss));
    Report(reports, "X %d\n", status);
    _exit(0);
  }
}

// Pump and ReadReports read until nothing is left; on a blocking descriptor that last read would
// hang the test.
void Nonblocking(int fd) {
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
}

// Lists the changed flags with their present state: if ICANON went off and ECHO came on, the text
// is " -icanon +echo". Named bits are cleared from changed, so what remains has no name in the
// list and becomes " (and more)".
std::string FlagNames(
    tcflag_t changed, tcflag_t now,
    std::initializer_list<std::pair<tcflag_t, const char*>> names) {
  std::string text;
  for (const auto& [flag, name] : names) {
    if (changed & flag) {
      text += std::string(" ") + ((now & flag) ? "+" : "-") + name;
      changed &= ~flag;
    }
  }
  if (changed != 0) text += " (and more)";
  return text;
}

}  // namespace

// Signal 2 gives "killed by SIGINT". For a signal without an abbreviation the name is null and its
// number is shown instead.
std::string Describe(const Ending& ending) {
  if (!ending.signalled) return "exit " + std::to_string(ending.code);
  const char* name = sigabbrev_np(ending.code);
  return std::string("killed by SIG") +
         (name ? name : std::to_string(ending.code).c_str());
}

Program::Program(const Start& start)
    : tracing_(start.traceWrites),
      answersAsXterm_(start.answersAsXterm),
      answerDelay_(start.answerDelay) {
  winsize size{};
  size.ws_col = static_cast<unsigned short>(start.columns);
  size.ws_row = static_cast<unsigned short>(start.rows);
  if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) {
    throw std::runtime_error("no pseudo-terminal");
  }
  // Taken before anything is forked, as the state TermiosChanged compares with.
  tcgetattr(slave_, &before_);
  // The traced path makes no pipes: keyboardFromPipe and outputThroughPipe have no effect on it,
  // and keeper_ stays -1.
  if (tracing_) {
    StartTraced(start);
    return;
  }
  int keyboard[2] = {-1, -1};
  if (start.keyboardFromPipe && pipe(keyboard) != 0) {
    throw std::runtime_error("no pipe");
  }
  int reports[2];
  int control[2];
  if (pipe(reports) != 0 || pipe(control) != 0) {
    throw std::runtime_error("no pipe");
  }
  keeper_ = fork();
  if (keeper_ < 0) throw std::runtime_error("no fork");
  if (keeper_ == 0) {
    close(master_);
    close(reports[0]);
    close(control[1]);
    // If the keeper kept this write end, CloseKeyboard would not bring the program's input to its
    // end.
    if (keyboard[1] >= 0) close(keyboard[1]);
    Keep(start, slave_, keyboard[0], reports[1], control[0]);
  }
  close(reports[1]);
  close(control[0]);
  if (keyboard[0] >= 0) close(keyboard[0]);
  keyboardPipe_ = keyboard[1];
  reports_ = reports[0];
  control_ = control[1];
  Nonblocking(master_);
  Nonblocking(reports_);
  // The program's pid comes first from the keeper.
  const auto deadline = Clock::now() + std::chrono::seconds(5);
  while (program_ < 0 && Clock::now() < deadline) {
    pollfd wait{reports_, POLLIN, 0};
    poll(&wait, 1, 100);
    ReadReports();
  }
  if (program_ < 0) throw std::runtime_error("the program did not start");
}

// The program is the session leader of the terminal and the test's own
// child, so that the test can trace it from its first instruction.
void Program::StartTraced(const Start& start) {
  // As session leader the program also leads its own process group, so Signal and the destructor
  // can address the group by program_, as they do with a keeper.
  program_ = fork();
  if (program_ < 0) throw std::runtime_error("no fork");
  if (program_ == 0) {
    close(master_);
    setsid();
    ioctl(slave_, TIOCSCTTY, 0);
    Exec(start, slave_, -1, slave_);
  }
  Nonblocking(master_);
  int status = 0;
  waitpid(program_, &status, 0);  // stopped at the start of the program
  // TRACESYSGOOD adds 0x80 to the signal number of system call stops, which lets ServeTrace tell
  // them from a real SIGTRAP. EXITKILL ends the program if the test dies first.
  ptrace(PTRACE_SETOPTIONS, program_, nullptr,
         PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL);
  ptrace(PTRACE_SYSCALL, program_, nullptr, nullptr);
}

void Program::ServeTrace() {
  if (!tracing_ || ending_) return;
  int status = 0;
  rusage usage{};
  // WNOHANG ends the loop when no stop is pending, so this returns to Pump instead of waiting for
  // the program's next system call.
  while (wait4(program_, &status, WNOHANG, &usage) == program_) {
    if (WIFEXITED(status) || WIFSIGNALED(status)) {
      usage_.cpuMicros =
          (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000000 +
          usage.ru_utime.tv_usec + usage.ru_stime.tv_usec;
      usage_.peakKilobytes = usage.ru_maxrss;
      ending_ = WIFSIGNALED(status) ? Ending{true, WTERMSIG(status)}
                                    : Ending{false, WEXITSTATUS(status)};
      return;
    }
    int deliver = 0;
    if (WSTOPSIG(status) == (SIGTRAP | 0x80)) {
      __ptrace_syscall_info call{};
      ptrace(PTRACE_GET_SYSCALL_INFO, program_,
             reinterpret_cast<void*>(sizeof call), &call);
      if (call.op == PTRACE_SYSCALL_INFO_ENTRY) {
        // A system call stops twice: the entry shows the call and its descriptor, the exit shows
        // the result. This flag joins the two. Output through other calls, or through another
        // descriptor, is not counted.
        writeUnderWay_ =
            call.entry.nr == SYS_write && call.entry.args[0] == STDOUT_FILENO;
      } else if (call.op == PTRACE_SYSCALL_INFO_EXIT && writeUnderWay_) {
        if (!call.exit.is_error) {
          // Records the bytes taken, not those asked for: a write of 100 that took 60 counts as
          // 60. Failed writes are left out.
          writes_.push_back(static_cast<size_t>(call.exit.rval));
        }
        writeUnderWay_ = false;
      }
    } else if (WSTOPSIG(status) != SIGTRAP) {
      // Handed on when the program is resumed, since a signal stop holds the signal back: SIGINT
      // resumes it with 2. Zero resumes it without a signal, which drops a plain SIGTRAP.
      deliver = WSTOPSIG(status);  // a signal for the program
    }
    ptrace(PTRACE_SYSCALL, program_, nullptr,
           reinterpret_cast<void*>(static_cast<intptr_t>(deliver)));
  }
}

Program::~Program() {
  if (!ending_ && program_ > 0) {
    kill(-program_, SIGKILL);
    kill(-program_, SIGCONT);
    if (tracing_) waitpid(program_, nullptr, 0);
  }
  for (int fd : {master_, slave_, keyboardPipe_, reports_, control_}) {
    if (fd >= 0) close(fd);
  }
  // Waiting for the killed keeper leaves no zombie behind in the test.
  if (keeper_ > 0) {
    kill(keeper_, SIGKILL);
    waitpid(keeper_, nullptr, 0);
  }
}

void Program::ReadReports() {
  char chunk[256];
  ssize_t n;
  while ((n = read(reports_, chunk, sizeof chunk)) > 0) {
    reportBuffer_.append(chunk, static_cast<size_t>(n));
  }
  size_t end;
  // Handles complete lines and keeps the rest for the next call: "P 4711\nS 2" sets program_ to
  // 4711 and leaves "S 2" in the buffer.
  while ((end = reportBuffer_.find('\n')) != std::string::npos) {
    const std::string line = reportBuffer_.substr(0, end);
    reportBuffer_.erase(0, end + 1);
    const int value = std::atoi(line.c_str() + 2);
    if (line[0] == 'P') program_ = value;
    if (line[0] == 'S') stopped_ = true;
    if (line[0] == 'C') usage_.cpuMicros = value;
    if (line[0] == 'M') usage_.peakKilobytes = value;
    if (line[0] == 'X') {
      // The value is a raw wait status, not an exit code: exit 3 arrives as 768 and is decoded to
      // 3.
      ending_ = WIFSIGNALED(value) ? Ending{true, WTERMSIG(value)}
                                   : Ending{false, WEXITSTATUS(value)};
    }
  }
}

void Program::Type(std::string_view bytes) {
  const int fd = keyboardPipe_ >= 0 ? keyboardPipe_ : master_;
  const auto deadline = Clock::now() + std::chrono::seconds(3);
  size_t done = 0;
  while (done < bytes.size() && Clock::now() < deadline) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n > 0) {
      done += static_cast<size_t>(n);
    } else if (n < 0 && errno == EAGAIN) {
      // The program does not read: keep its output flowing meanwhile.
      Pump(std::chrono::milliseconds(5));
    } else if (n < 0 && errno != EINTR) {
      // Other errors, such as a terminal already closed by HangUp, drop the remaining bytes
      // without notice.
      return;
    }
    if (ending_) return;
  }
}

void Program::CloseKeyboard() {
  if (keyboardPipe_ >= 0) close(keyboardPipe_);
  // Keeps the destructor from closing it twice. A later Type goes to the terminal instead.
  keyboardPipe_ = -1;
}

bool Program::Pump(std::chrono::milliseconds wait) {
  // After HangUp there is no output left to read, but the ending must still be noticed.
  if (master_ < 0) {
    ReadReports();
    ServeTrace();
    return false;
  }
  if (tracing_) {
    // A traced program waits at each system call for the test.
    const auto deadline = Clock::now() + wait;
    pollfd fd{master_, POLLIN, 0};
    // Serves the trace at least once, then looks for output a millisecond at a time. Output, the
    // ending or the deadline stops the loop.
    do {
      ServeTrace();
    } while (poll(&fd, 1, 1) == 0 && !ending_ && Clock::now() < deadline);
  } else {
    if (!answersDue_.empty()) {
      const auto untilDue =
          std::chrono::duration_cast<std::chrono::milliseconds>(
              answersDue_.front().first - Clock::now());
      // Wakes in time for the next answer: with a wait of 20 ms and an answer due in 5 it waits 5,
      // and for one overdue it does not wait.
      wait = std::clamp(untilDue, std::chrono::milliseconds(0), wait);
    }
    pollfd fds[2] = {{master_, POLLIN, 0}, {reports_, POLLIN, 0}};
    poll(fds, 2, static_cast<int>(wait.count()));
    ReadReports();
  }
  bool got = false;
  char chunk[8192];
  ssize_t n;
  while ((n = read(master_, chunk, sizeof chunk)) > 0) {
    const std::string_view bytes(chunk, static_cast<size_t>(n));
    output_.append(bytes);
    modes_.Feed(bytes);
    if (observer_) observer_(bytes);
    got = true;
  }
  // Questions are queued before due answers are sent, so with no delay the answer goes out in this
  // same call.
  if (got && answersAsXterm_) AnswerAsXterm();
  DeliverAnswers();
  return got;
}

void Program::DeliverAnswers() {
  // The delay is the same for all answers, so the queue is in order of time and looking at the
  // front is enough.
  while (!answersDue_.empty() && answersDue_.front().first <= Clock::now()) {
    const std::string answer = answersDue_.front().second;
    // Removed before it is typed: Type may call Pump, which comes back here and would otherwise
    // send the same answer again.
    answersDue_.erase(answersDue_.begin());
    Type(answer);
  }
}

void Program::AnswerAsXterm() {
  const auto answer = [&](std::string bytes) {
    answersDue_.emplace_back(Clock::now() + answerDelay_, std::move(bytes));
  };
  // The two questions that are strings: the background color (answered
  // as xterm's white) and the cursor's style (a steady block).
  constexpr std::string_view kBackground = "\x1b]11;?";
  constexpr std::string_view kCursorStyle = "\x1bP$q q";
  for (;;) {
    const size_t at = output_.find('\x1b', requestsSeen_);
    if (at == std::string::npos) {
      requestsSeen_ = output_.size();
      return;
    }
    const std::string_view rest = std::string_view(output_).substr(at);
    // Output can break off inside a question. A tail such as "\x1b]1" may still become the
    // background question, so the search stays at its ESC until more bytes arrive.
    if ((rest.size() < kBackground.size() && kBackground.starts_with(rest)) ||
        (rest.size() < kCursorStyle.size() && kCursorStyle.starts_with(rest)) ||
        rest.size() < 2) {
      requestsSeen_ = at;  // the rest of it is still to come
      return;
    }
    if (rest.starts_with(kBackground)) {
      answer("\x1b]11;rgb:ffff/ffff/ffff\a");
      requestsSeen_ = at + kBackground.size();
      continue;
    }
    if (rest.starts_with(kCursorStyle)) {
      answer("\x1bP1$r2 q\x1b\\");
      requestsSeen_ = at + kCursorStyle.size();
      continue;
    }
    if (rest[1] != '[') {
      requestsSeen_ = at + 1;
      continue;
    }
    size_t end = at + 2;
    while (end < output_.size() &&
           ((output_[end] >= '0' && output_[end] <= '9') ||
            output_[end] == ';' || output_[end] == '?')) {
      ++end;
    }
    if (end >= output_.size()) {
      requestsSeen_ = at;  // the rest of it is still to come
      return;
    }
    const std::string parameters = output_.substr(at + 2, end - at - 2);
    const char final = output_[end];
    requestsSeen_ = end + 1;
    int rows = 0;
    int columns = 0;
    // "\x1b[8;60;200t" has the parameters "8;60;200" and makes the window 200 columns by 60 rows.
    // Sequences that match no case here are passed over without an answer.
    if (final == 't' &&
        std::sscanf(parameters.c_str(), "8;%d;%d", &rows, &columns) == 2 &&
        rows > 0 && columns > 0) {
      Resize(columns, rows);
    } else if (final == 't' && parameters == "19") {
      answer("\x1b[9;60;200t");  // the rows and columns that fit its screen
    } else if (final == 'c' && (parameters.empty() || parameters == "0")) {
      answer("\x1b[?62;22c");
    }
  }
}

bool Program::WaitFor(std::string_view text,
                      std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  for (;;) {
    // Searches again from the mark, so text split between two reads is found. Checking before the
    // deadline lets a zero timeout find output already read.
    if (output_.find(text, mark_) != std::string::npos) return true;
    if (Clock::now() >= deadline || ending_) return false;
    Pump(std::chrono::milliseconds(20));
  }
}

void Program::Resize(int columns, int rows) {
  winsize size{};
  size.ws_col = static_cast<unsigned short>(columns);
  size.ws_row = static_cast<unsigned short>(rows);
  // The kernel sends SIGWINCH to the terminal's foreground group when the size changes.
  ioctl(master_, TIOCSWINSZ, &size);
}

int Program::Columns() const {
  winsize size{};
  ioctl(master_ >= 0 ? master_ : slave_, TIOCGWINSZ, &size);
  // Zero if the size cannot be read, as the structure starts out cleared.
  return size.ws_col;
}

int Program::Rows() const {
  winsize size{};
  ioctl(master_ >= 0 ? master_ : slave_, TIOCGWINSZ, &size);
  return size.ws_row;
}

std::string Program::UnreadInput() {
  termios kept{};
  if (tcgetattr(slave_, &kept) != 0) return {};
  // Read as it stands, line ends or not, and without waiting.
  termios reading = kept;
  // In canonical mode an unfinished line could not be read. With VMIN and VTIME at zero, read
  // returns at once when nothing is left. The bytes are consumed, so a second call does not return
  // them again.
  reading.c_lflag &= ~static_cast<tcflag_t>(ICANON);
  reading.c_cc[VMIN] = 0;
  reading.c_cc[VTIME] = 0;
  tcsetattr(slave_, TCSANOW, &reading);
  std::string unread;
  char chunk[256];
  ssize_t n;
  while ((n = read(slave_, chunk, sizeof chunk)) > 0) {
    unread.append(chunk, static_cast<size_t>(n));
  }
  tcsetattr(slave_, TCSANOW, &kept);
  return unread;
}

std::optional<pid_t> Program::ChildNamed(std::string_view name) const {
  return ChildProcess(program_, name);
}

std::optional<pid_t> ChildProcess(pid_t parentPid, std::string_view name) {
  DIR* processes = opendir("/proc");
  if (processes == nullptr) return std::nullopt;
  std::optional<pid_t> found;
  while (dirent* entry = readdir(processes)) {
    const pid_t pid = std::atoi(entry->d_name);
    // Entries such as "self" convert to 0 and are no processes.
    if (pid <= 0) continue;
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    // "pid (name) state parent ...": the name may hold spaces.
    const size_t open = line.find('(');
    // The name may itself hold ")", so its end is the last one: "42 (a b) S 7" gives the name "a
    // b", state S and parent 7. A process gone since the listing yields an empty line and is
    // skipped.
    const size_t close = line.rfind(')');
    if (open == std::string::npos || close == std::string::npos) continue;
    std::istringstream rest(line.substr(close + 1));
    std::string state;
    pid_t parent = 0;
    rest >> state >> parent;
    // The kernel keeps 15 characters of a name here, so a longer one does not match. Of several
    // matches, the last one listed is returned.
    if (parent == parentPid &&
        line.compare(open + 1, close - open - 1, name) == 0) {
      found = pid;
    }
  }
  closedir(processes);
  return found;
}

std::optional<uint64_t> BytesRead(pid_t pid) {
  std::ifstream io("/proc/" + std::to_string(pid) + "/io");
  for (std::string line; std::getline(io, line);) {
    if (line.rfind("rchar:", 0) == 0) {
      return std::strtoull(line.c_str() + 6, nullptr, 10);
    }
  }
  return std::nullopt;
}

void Program::Signal(int signal) {
  // Reaches the whole group, the copier included. Once the ending is known nothing is sent, as the
  // number may belong to another process by then.
  if (!ending_) kill(-program_, signal);
}

void Program::HangUp() {
  // Closing the master makes the kernel send SIGHUP to the session leader: the keeper, whose
  // handler passes it on, or the traced program itself.
  close(master_);
  master_ = -1;
}

std::optional<Ending> Program::WaitForEnd(std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  while (!ending_ && Clock::now() < deadline)
    Pump(std::chrono::milliseconds(20));
  // What the program wrote last is read before its ending is judged.
  if (ending_) {
    // Ends at the first 20 ms that bring no output.
    while (Pump(std::chrono::milliseconds(20))) {
    }
  }
  return ending_;
}

bool Program::WaitForStop(std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  while (!stopped_ && !ending_ && Clock::now() < deadline) {
    Pump(std::chrono::milliseconds(20));
  }
  if (stopped_) {
    while (Pump(std::chrono::milliseconds(20))) {
    }
  }
  return stopped_;
}

// Call it after WaitForStop has returned true. A byte sent to a running program stays in the pipe,
// and the keeper would continue the next stop at once.
void Program::Continue() {
  stopped_ = false;
  const char command = 'c';
  (void)!write(control_, &command, 1);
}

bool Program::OutputKeptOnSignals() const {
  termios now{};
  return tcgetattr(slave_, &now) == 0 && (now.c_lflag & NOFLSH) != 0;
}

std::vector<std::string> Program::TermiosChanged() const {
  termios now{};
  if (tcgetattr(slave_, &now) != 0)
    return {"the terminal's settings cannot be read"};
  std::vector<std::string> changed;
  if (now.c_lflag != before_.c_lflag) {
    changed.push_back("local modes" + FlagNames(now.c_lflag ^ before_.c_lflag,
                                                now.c_lflag,
                                                {{ICANON, "icanon"},
                                                 {ECHO, "echo"},
                                                 {ISIG, "isig"},
                                                 {IEXTEN, "iexten"},
                                                 {NOFLSH, "noflsh"},
                                                 {ECHOE, "echoe"},
                                                 {ECHOK, "echok"},
                                                 {ECHOCTL, "echoctl"},
                                                 {ECHOKE, "echoke"},
                                                 {TOSTOP, "tostop"}}));
  }
  if (now.c_iflag != before_.c_iflag) {
    changed.push_back("input modes" + FlagNames(now.c_iflag ^ before_.c_iflag,
                                                now.c_iflag,
                                                {{ICRNL, "icrnl"},
                                                 {IXON, "ixon"},
                                                 {BRKINT, "brkint"},
                                                 {INLCR, "inlcr"},
                                                 {IGNCR, "igncr"},
                                                 {ISTRIP, "istrip"},
                                                 {INPCK, "inpck"},
                                                 {IUTF8, "iutf8"}}));
  }
  if (now.c_oflag != before_.c_oflag) {
    changed.push_back("output modes" +
                      FlagNames(now.c_oflag ^ before_.c_oflag, now.c_oflag,
                                {{OPOST, "opost"}, {ONLCR, "onlcr"}}));
  }
  if (now.c_cflag != before_.c_cflag) changed.push_back("control modes");
  // Control characters are reported by their index in c_cc, not by name.
  for (size_t i = 0; i < NCCS; ++i) {
    if (now.c_cc[i] != before_.c_cc[i]) {
      changed.push_back("control character " + std::to_string(i));
    }
  }
  return changed;
}

}  // namespace pty
