// One game in a pseudo-terminal of its own, driven byte by byte: the test is
// the terminal (it types, reads, resizes, stops reading, hangs up) and a
// small keeper process is the shell (it gives the game the foreground, sees
// it stop on Ctrl-Z, brings it back with fg, and reports how it ended).
//
//   stress::PtyGame game({.program = "build/bin/mirtz"});
//   game.WaitFor("choose now ==>");
//   game.Type("1\r");
//   std::optional<stress::Ending> end = game.WaitForEnd(5s);
#pragma once

#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "terminal_modes.h"

namespace stress {

struct GameStart {
  std::string program;
  std::vector<std::string> arguments;
  // "NAME=value" sets a variable, "NAME" alone removes it; the game starts
  // with LANG=C.UTF-8 and TERM=xterm-256color otherwise.
  std::vector<std::string> environment;
  int columns = 80;
  int rows = 50;
  // The keyboard is a pipe the test writes and closes, not the terminal.
  bool keyboardFromPipe = false;
  // Started with no keyboard at all: its standard input closed.
  bool keyboardClosed = false;
};

struct Ending {
  bool signalled = false;
  int code = 0;  // the exit code, or the signal
  bool operator==(const Ending&) const = default;
};
std::string Describe(const Ending& ending);

// What the game used in all, known once it has ended.
struct Usage {
  long cpuMicros = 0;      // user and system time
  long peakKilobytes = 0;  // the largest resident set
};

class PtyGame {
 public:
  explicit PtyGame(const GameStart& start);
  ~PtyGame();
  PtyGame(const PtyGame&) = delete;
  PtyGame& operator=(const PtyGame&) = delete;

  // Sends bytes as typed keys; gives up after a few seconds of a game that
  // reads none.
  void Type(std::string_view bytes);
  // The keyboard pipe reaches its end.
  void CloseKeyboard();
  // Reads what the game wrote, waiting up to `wait` for the first bytes;
  // false when nothing came.
  bool Pump(std::chrono::milliseconds wait);
  // Reads until the output since the last Mark holds `text`.
  bool WaitFor(std::string_view text, std::chrono::milliseconds timeout);
  void Mark() { mark_ = output_.size(); }
  void Resize(int columns, int rows);
  // A signal to the game's process group, as kill from another shell.
  void Signal(int signal);
  // The terminal goes away, as when its window is closed.
  void HangUp();
  // Reads output until the game has ended; nothing if it runs on.
  std::optional<Ending> WaitForEnd(std::chrono::milliseconds timeout);
  // Reads output until the game has stopped (Ctrl-Z).
  bool WaitForStop(std::chrono::milliseconds timeout);
  // fg: the game gets the terminal back and runs on.
  void Continue();

  const std::string& Output() const { return output_; }
  // The game's process while it runs.
  std::optional<pid_t> Pid() const {
    return ending_ ? std::nullopt : std::optional<pid_t>(game_);
  }
  // Once the game has ended: the processor time and memory it used.
  std::optional<Usage> Used() const {
    return ending_ ? std::optional<Usage>(usage_) : std::nullopt;
  }
  const TerminalModes& Modes() const { return modes_; }
  // The line discipline's settings that differ from those the terminal had
  // before the game started. Empty when they were given back.
  std::vector<std::string> TermiosChanged() const;
  // A signal character leaves the output not yet read alone (NOFLSH).
  bool OutputKeptOnSignals() const;
  // Called with every chunk of output as it is read.
  void OnOutput(std::function<void(std::string_view)> observer) {
    observer_ = std::move(observer);
  }

 private:
  void ReadReports();

  int master_ = -1;
  int slave_ = -1;  // kept open so the terminal's settings outlive the game
  int keyboardPipe_ = -1;
  int reports_ = -1;
  int control_ = -1;
  pid_t keeper_ = -1;
  pid_t game_ = -1;
  termios before_{};
  std::string output_;
  size_t mark_ = 0;
  TerminalModes modes_;
  std::string reportBuffer_;
  bool stopped_ = false;
  std::optional<Ending> ending_;
  Usage usage_;
  std::function<void(std::string_view)> observer_;
};

}  // namespace stress
