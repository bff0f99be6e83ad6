// The virtual console for tests: the kit's screen model driven by a script
// of keys, a virtual clock that pauses advance at once, and the exit code
// captured instead of ending the process.
//
//   kit::VirtualConsole console(mines::kDescription, {12, 34, 56, 78});
//   console.TypeLine("3").TypeLine("1").Key(kit::scan::F1).Type(" ");
//   // or console.Play(script) with a kit::KeyScript (key_script.h)
//   kit::RunResult result = console.Run(mines::RunProgram);
//   EXPECT_EQ(result.exitCode, 1);
//   EXPECT_EQ(console.Text(2, 17, 21), "m    i    r    t    z") <<
//   console.Dump();
//
// A run ends when the program exits, or as soon as it asks for a key after
// the script is used up (result.scriptEnded), so a test never hangs.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "console_kit.h"
#include "key_script.h"
#include "terminal_traits.h"

namespace kit {

struct RunResult {
  bool exited = false;       // the program called ExitProgram (or returned)
  int exitCode = -1;         // its exit code when it exited
  bool scriptEnded = false;  // it asked for a key after the script ran out
  bool clockRanOut = false;  // more than a virtual day passed without a key
};

// The color a cell shows before a program sets any (the terminal's own).
inline constexpr int kStartupColor = -1;

class VirtualConsole {
 public:
  explicit VirtualConsole(const ProgramDescription& description = {},
                          ClockReading start = {12, 0, 0, 0});
  ~VirtualConsole();
  VirtualConsole(const VirtualConsole&) = delete;
  VirtualConsole& operator=(const VirtualConsole&) = delete;

  // --- the script, read in order; each adds to it as KeyScript does
  VirtualConsole& Play(const KeyScript& script);
  VirtualConsole& Type(std::string_view keys);
  VirtualConsole& TypeLine(std::string_view text);
  VirtualConsole& Key(uint8_t scanCode, int times = 1);
  VirtualConsole& Click(int column, int row, bool right = false);
  VirtualConsole& Break();
  VirtualConsole& Idle(uint32_t milliseconds);
  VirtualConsole& Mark();
  // look runs each time the program waits for the time of day to change
  // (a loop that follows the clock), with the screen as it stands then.
  VirtualConsole& OnClockWait(std::function<void()> look);

  // The process's arguments after the program name.
  void SetArguments(const std::vector<std::string>& arguments);
  // The console stands for a terminal that may keep function keys for
  // itself (kit::FunctionKeysMayBeTaken).
  void SetFunctionKeysMayBeTaken(bool taken);

  // Installs this console, runs the program to its end and uninstalls.
  RunResult Run(const std::function<void()>& program);

  // --- what the screen shows now (positions from 1)
  int Rows() const;
  uint8_t CharAt(int column, int row) const;
  // Color 0 to 15 of the cell, or kStartupColor.
  int ColorAt(int column, int row) const;
  bool BlinksAt(int column, int row) const;
  // length characters from (column, row) as code page 437 bytes.
  std::string Text(int column, int row, int length) const;
  // The whole row without its trailing blanks.
  std::string RowText(int row) const;
  int CursorColumn() const;
  int CursorRow() const;
  // The screen as text, one line per row, for failure messages.
  std::string Dump() const;
  // What a window of 80 columns by windowRows rows opened now shows, as a
  // terminal's viewport shows it (blank rows for the size notice): one
  // string of code page 437 bytes per window row, trailing blanks cut.
  std::vector<std::string> WindowRows(int windowRows) const;
  // The same for a window of windowColumns (at most 80) by windowRows.
  std::vector<std::string> WindowRows(int windowColumns, int windowRows) const;

  // --- what happened
  // Every line written since the start, in order, as it would stand in a
  // terminal's scrollback: wrapped lines break after column 80, Backspace
  // and Esc editing of typed lines already applied.
  std::vector<std::string> TranscriptLines() const;
  int Beeps() const;
  // Virtual milliseconds since the start of the run.
  uint64_t ElapsedMs() const;
  // Number of frames waited (WaitFrame and PauseFrames).
  uint64_t Frames() const;
  ClockReading Now() const;

  // --- what a real terminal would be sent
  // From now on every presentation also goes through the terminal renderer
  // (for a terminal of these traits, UTF-8 glyphs and nothing more unless
  // told; a window of 80 by 50) and the bytes of each single write() it
  // would make are kept, one entry per write that sends anything. The write
  // made just before the program waits for a key is the cost of everything
  // it did since the previous wait.
  void RecordTerminalOutput(const TerminalTraits& traits = {});
  const std::vector<std::string>& TerminalWrites() const;
  // The writes made after the program passed the script's last mark (all
  // of them if it has none): what the keys after the mark cost.
  std::vector<std::string> TerminalWritesSinceMark() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace kit
