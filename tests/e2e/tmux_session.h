// One program running in a real terminal emulator (tmux) for an end-to-end
// test: start it in a detached window of a fixed size on a private tmux
// server, type at it, read the screen, and learn how it ended.
//
//   e2e::TmuxSession session(e2e::TmuxSession::ProgramPath("mirtz"), 80, 50);
//   ASSERT_TRUE(session.WaitForText("Press Enter")) << session.Dump();
//   session.SendKeys("Enter");
//   session.SendText("7");
//   EXPECT_EQ(session.WaitForExit(), 0);
//   EXPECT_TRUE(session.TerminalRestored());
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace e2e {

inline constexpr std::chrono::milliseconds kDefaultTimeout{5000};

struct Size {
  int columns = 0;
  int rows = 0;
  bool operator==(const Size&) const = default;
};

struct Position {
  int column = 0;
  int row = 0;
  bool operator==(const Position&) const = default;
};

// One cell of the pane as the terminal shows it. Colors are ANSI indices:
// 0-7 for SGR 30-37, 8-15 for the bright SGR 90-97 (or 38;5;8-15), and -1 for
// the terminal's default.
struct Cell {
  std::string glyph = " ";  // the character as UTF-8
  int foreground = -1;
  int background = -1;
  bool bold = false;
  bool blink = false;
  bool reverse = false;
};

class TmuxSession {
 public:
  // Starts `command` (a shell command line, run by /bin/sh -c) in a window of
  // exactly columns x rows. The program sees LANG=C.UTF-8 and tmux's TERM;
  // `env` adds variables or overrides those two (TERM through tmux's
  // default-terminal). Throws std::runtime_error if tmux cannot be started.
  TmuxSession(std::string command, int columns, int rows,
              std::map<std::string, std::string> env = {});
  // Kills the private server, and the program with it, and removes the files.
  ~TmuxSession();
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  // The program of this build called `name`: GAME_BIN_DIR/name.
  static std::string ProgramPath(std::string_view name);
  // `word` quoted for /bin/sh, for building a command line from arguments.
  static std::string ShellQuote(std::string_view word);

  // Presses keys by tmux name: "F1", "Up", "Home", "Enter", "Escape", "BSpace",
  // "C-c", "C-z", "M-x", "a". An unknown name is typed as text, as tmux does.
  template <typename... Keys>
  void SendKeys(const Keys&... keys) {
    SendKeyList({std::string(keys)...});
  }
  void SendKeyList(const std::vector<std::string>& keys);
  // Types `text` as it stands (UTF-8), no key names.
  void SendText(std::string_view text);
  // Sends these exact bytes to the program, valid UTF-8 or not: for broken
  // escape sequences and garbage.
  void SendBytes(std::string_view bytes);
  // Sends `signal` to the program's process group, as a terminal would.
  void SendSignal(int signal);

  // The visible pane, one string per row, trailing blanks dropped.
  std::vector<std::string> Capture() const;
  // The same with the SGR sequences tmux uses to reproduce colors and
  // attributes (an attribute carries on into the following rows).
  std::vector<std::string> CaptureWithColors() const;
  // Scrollback and visible pane together, oldest row first.
  std::vector<std::string> CaptureHistory() const;
  // The visible pane as cells: rows x columns of the pane's size.
  std::vector<std::vector<Cell>> CaptureCells() const;
  // The visible pane with row numbers, for failure messages.
  std::string Dump() const;

  // Polls the pane every 20 ms until `ready` holds for the visible rows.
  bool WaitForScreen(
      const std::function<bool(const std::vector<std::string>&)>& ready,
      std::chrono::milliseconds timeout = kDefaultTimeout) const;
  bool WaitForText(std::string_view needle,
                   std::chrono::milliseconds timeout = kDefaultTimeout) const;
  // The program's exit code (128 + N after signal N), or nothing if it is
  // still running (or suspended) when the time is up.
  std::optional<int> WaitForExit(
      std::chrono::milliseconds timeout = kDefaultTimeout) const;
  // True once the program has stopped itself or been stopped (Ctrl-Z).
  bool WaitForSuspend(
      std::chrono::milliseconds timeout = kDefaultTimeout) const;
  // Puts a suspended program back in the foreground, as `fg` does.
  void Resume();

  // Whether the terminal settings the program left behind when it last let
  // go of the terminal (on exit, or on suspend) equal those it started with;
  // the failure message lists the settings that differ.
  ::testing::AssertionResult TerminalRestored() const;

  void Resize(int columns, int rows);
  Size PaneSize() const;
  Position CursorPosition() const;
  // A tmux format evaluated for the pane, e.g. "#{alternate_on}".
  std::string Query(std::string_view format) const;
  // The program's process id (it leads its own process group), once it
  // has started.
  std::optional<int> ProgramPid() const;

 private:
  std::string Tmux(std::vector<std::string> arguments) const;
  std::vector<std::string> CaptureRows(std::vector<std::string> options) const;
  bool Exists(std::string_view file) const;
  std::string ReadFile(std::string_view file) const;
  void RemoveFiles() const;

  std::string directory_;
  std::string socket_;
  std::vector<std::string> environment_;
  std::string pane_;
  std::string window_;
  int wrapperPid_ = 0;
};

}  // namespace e2e
