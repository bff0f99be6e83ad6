// One program in a pseudo-terminal of its own, driven byte by byte: the test
// is the terminal (it types, reads, resizes, stops reading, hangs up) and a
// small keeper process is the shell (it gives the program the foreground,
// sees it stop on Ctrl-Z, brings it back with fg, and reports how it ended).
// Traced, the program runs under the test itself instead, which counts its
// write() calls to the terminal (no keeper then, so no job control).
//
//   pty::Program game({.program = "build/bin/mirtz"});
//   game.WaitFor("choose now ==>");
//   game.Type("1\r");
//   std::optional<pty::Ending> end = game.WaitForEnd(5s);
//
// For what needs a real terminal emulator (what the screen shows), the
// end-to-end tests use tmux instead (tests/e2e/tmux_session.h).
#pragma once

#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "terminal_modes.h"

namespace pty {

struct Start {
  std::string program;  // its path
  std::vector<std::string> arguments;
  // "NAME=value" sets a variable, "NAME" alone removes it. Otherwise the
  // program starts with LANG=C.UTF-8 and TERM=xterm-256color, and without
  // LC_ALL, COLORTERM, COLORFGBG, CONSOLE_BACKGROUND, VTE_VERSION,
  // KONSOLE_VERSION and XTERM_VERSION, whatever the test's own environment
  // holds.
  std::vector<std::string> environment;
  int columns = 80;
  int rows = 50;
  // The keyboard is a pipe the test writes and closes, not the terminal.
  bool keyboardFromPipe = false;
  // Started with no keyboard at all: its standard input closed.
  bool keyboardClosed = false;
  // Every write() of the program to the terminal is counted (WritesSoFar).
  bool traceWrites = false;
  // The program's standard output is a pipe, as in `program | tee log`: a
  // reader in the program's own job copies it onto the terminal, and dies
  // of Ctrl-C as tee does.
  bool outputThroughPipe = false;
  // The terminal answers as xterm with its window operations allowed: it
  // gives its window the size a program asks for (CSI 8 ; rows ; columns
  // t), tells that 60 rows fit on its screen, that its background is
  // white and its cursor a steady block, and answers the device
  // attributes.
  bool answersAsXterm = false;
  // Its answers (not the window's growth) come this long after each
  // question, as over a slow link.
  std::chrono::milliseconds answerDelay{0};
};

// The program's write() calls to the terminal, the bytes of each.
using Writes = std::vector<size_t>;

// The process of that name whose parent is `parent`, if one runs.
std::optional<pid_t> ChildProcess(pid_t parent, std::string_view name);

// How many bytes the process has read in all (its terminal's input, and
// any file's), as the kernel counts them; nothing once it has gone. A
// test waits on it for typed keys to have been taken where the screen
// shows no sign of them.
std::optional<uint64_t> BytesRead(pid_t pid);

struct Ending {
  bool signalled = false;
  int code = 0;  // the exit code, or the signal
  bool operator==(const Ending&) const = default;
};
std::string Describe(const Ending& ending);

// What the program used in all, known once it has ended.
struct Usage {
  long cpuMicros = 0;      // user and system time
  long peakKilobytes = 0;  // the largest resident set
};

class Program {
 public:
  explicit Program(const Start& start);
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // Sends bytes as typed keys; gives up after a few seconds of a program that
  // reads none.
  void Type(std::string_view bytes);
  // The keyboard pipe reaches its end.
  void CloseKeyboard();
  // Reads what the program wrote, waiting up to `wait` for the first bytes;
  // false when nothing came.
  bool Pump(std::chrono::milliseconds wait);
  // Reads until the output since the last Mark holds `text`.
  bool WaitFor(std::string_view text, std::chrono::milliseconds timeout);
  void Mark() { mark_ = output_.size(); }
  void Resize(int columns, int rows);
  // A signal to the program's process group, as kill from another shell.
  void Signal(int signal);
  // The terminal goes away, as when its window is closed.
  void HangUp();
  // Reads output until the program has ended; nothing if it runs on.
  std::optional<Ending> WaitForEnd(std::chrono::milliseconds timeout);
  // Reads output until the program has stopped (Ctrl-Z).
  bool WaitForStop(std::chrono::milliseconds timeout);
  // fg: the program gets the terminal back and runs on.
  void Continue();

  // The window's size now.
  int Columns() const;
  int Rows() const;
  // What was typed and is still unread on the terminal, for whoever reads
  // it next (the shell, once the program has ended). The terminal's
  // settings stay as they were.
  std::string UnreadInput();
  // The process of that name that the program (a shell) started, if one
  // runs.
  std::optional<pid_t> ChildNamed(std::string_view name) const;

  const std::string& Output() const { return output_; }
  // The program's process while it runs.
  std::optional<pid_t> Pid() const {
    return ending_ ? std::nullopt : std::optional<pid_t>(program_);
  }
  // Once the game has ended: the processor time and memory it used.
  std::optional<Usage> Used() const {
    return ending_ ? std::optional<Usage>(usage_) : std::nullopt;
  }
  const TerminalModes& Modes() const { return modes_; }
  // The line discipline's settings that differ from those the terminal had
  // before the program started. Empty when they were given back.
  std::vector<std::string> TermiosChanged() const;
  // A signal character leaves the output not yet read alone (NOFLSH).
  bool OutputKeptOnSignals() const;
  // Called with every chunk of output as it is read.
  void OnOutput(std::function<void(std::string_view)> observer) {
    observer_ = std::move(observer);
  }
  // Traced: every write() to the terminal so far.
  const Writes& WritesSoFar() const { return writes_; }

 private:
  void StartTraced(const Start& start);
  void ReadReports();
  // Acts on the questions and requests written since the last call.
  void AnswerAsXterm();
  // Sends the answers whose time has come.
  void DeliverAnswers();
  // Lets the traced program run on from each stop that has come.
  void ServeTrace();

  int master_ = -1;
  int slave_ = -1;  // kept open so the terminal's settings outlive the program
  int keyboardPipe_ = -1;
  int reports_ = -1;
  int control_ = -1;
  pid_t keeper_ = -1;
  pid_t program_ = -1;
  termios before_{};
  std::string output_;
  size_t mark_ = 0;
  TerminalModes modes_;
  std::string reportBuffer_;
  bool stopped_ = false;
  std::optional<Ending> ending_;
  Usage usage_;
  std::function<void(std::string_view)> observer_;
  bool tracing_ = false;
  bool answersAsXterm_ = false;
  std::chrono::milliseconds answerDelay_{0};
  // The answers on their way, each with when it is due.
  std::vector<std::pair<std::chrono::steady_clock::time_point, std::string>>
      answersDue_;
  size_t requestsSeen_ = 0;  // where the next question is looked for
  bool writeUnderWay_ = false;
  Writes writes_;
};

}  // namespace pty
