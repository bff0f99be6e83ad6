// The console kit: the PC color text console that the games are
// written against, and the small routines they share.
//
// Every routine acts on one process-wide console (a screen model plus a
// device) that the program's main installs with RunOnTerminal, or a test
// installs with kit::VirtualConsole (virtual_console.h).
//
// Positions are (column, row) counted from 1 at the top left. Characters are
// code page 437 bytes. A color is one byte: 0 to 15 the CGA colors, any
// value from 16 up blinks in color (value mod 16).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kit {

// ---------------------------------------------------------------- the program

// How the shared routines differ between the programs. A program describes
// itself once; no routine asks which program it is in by name.
enum class StatusStyle {
  Prefixed,  // ShowStatus clears row 50 and, for a non-empty text, writes
             // ">> " and the text in color 15.
  Plain,     // ShowStatus clears row 50 and writes the text, even an empty
             // one, in the color given to SetStatusColor.
};

// A rectangle of the 80 by 50 screen: its top-left cell and its size.
struct ScreenArea {
  int column = 1;
  int row = 1;
  int width = 0;
  int height = 0;
};

// A part of the screen that a small window shows at a fixed place: the
// area's top-left cell goes to windowColumn and to windowRow, counted from
// the window's top, or from its bottom (1 the last row) when fromBottom.
struct PinnedArea {
  ScreenArea area;
  int windowColumn = 1;
  int windowRow = 1;
  bool fromBottom = false;
};

// Where a window shows the program's hint (ShowWindowHint): its first
// line from this window cell, each further line one row down, none wider
// than width; a width of 0: nowhere. A flowing hint joins the lines of
// each of its paragraphs (lines between empty ones) and breaks them again
// between words at width, so the hint takes the fewest rows of a narrow
// window; each paragraph starts a row of its own. fromBottom: windowRow
// counts from the window's bottom (1 the last row), and the hint's last
// row stands there, however many rows it takes.
struct HintPlace {
  int windowColumn = 1;
  int windowRow = 1;
  int width = 0;
  bool flowing = false;
  bool fromBottom = false;
};

// How a window of at least 40 by 20 but smaller than 80 by 50 shows the
// 50-row screen. The pinned areas stay where they are put; the field is
// shown in the window rows between rowsAbove and rowsBelow, from window
// column fieldWindowColumn (0: the field's own column) to the field's end
// or the window's. Taller than those rows, it scrolls to keep the focus in
// view (a shorter one stands in their middle); wider than those columns,
// its first and last columns (a frame's sides) stay at the view's edges
// and the columns between them scroll sideways. A layout that leaves out
// the program's own key help gives its hint a place.
struct SmallWindowLayout {
  static constexpr int kMostPinned = 16;
  std::array<PinnedArea, kMostPinned> pinned{};
  int pinnedCount = 0;
  ScreenArea field;
  int fieldWindowColumn = 0;
  int rowsAbove = 0;
  int rowsBelow = 0;
  HintPlace hint{};
  // The areas Pin left out, past the kMostPinned it holds: a layout that
  // needs more is a mistake, which the layout checks of the tests report.
  int pinsLeftOut = 0;

  // Pins the area; more than kMostPinned areas are left out, and counted.
  void Pin(const ScreenArea& area, int windowColumn, int windowRow,
           bool fromBottom = false) {
    if (pinnedCount >= kMostPinned) {
      ++pinsLeftOut;
      return;
    }
    pinned[static_cast<size_t>(pinnedCount++)] = {area, windowColumn, windowRow,
                                                  fromBottom};
  }
};

struct ProgramDescription {
  // Written by ShowBanner after its empty line; each '\n' is a line break.
  std::string_view bannerTitle;
  // "*** ... goodbye." written by EndGame.
  std::string_view goodbyeLine;
  // EndGame returns to 80 by 25 (clearing the 50-row screen) first.
  bool endGameResetsScreen = false;
  StatusStyle statusStyle = StatusStyle::Prefixed;
  // The layout of the 50-row screen in a window smaller than 80 by 50 (40
  // to 80 columns and 20 to 50 rows, given), asked for whenever the
  // window's size changes; none: such a window shows the notice to enlarge
  // it.
  SmallWindowLayout (*smallWindowLayout)(int windowColumns,
                                         int windowRows) = nullptr;
  // In the 50-row regime, mouse clicks are reported (GetKeyOrClick).
  bool mouse = false;
};

using ProgramMain = void (*)();

// Starts the console on the process's terminal, runs the program and ends
// the process: with the program's exit code, or 1 should the program return.
// The terminal is restored on every way out.
[[noreturn]] void RunOnTerminal(int argc, char** argv,
                                const ProgramDescription& description,
                                ProgramMain program);

// ------------------------------------------------------------ console services

inline constexpr int kColumns = 80;

// 25 or 50 rows; clears the screen, cursor to (1, 1), start-up color current.
void SetScreenMode(int rows);

void SetColor(uint8_t color);

// A position off the screen is ignored.
void MoveCursor(int column, int row);

// The cell that a window smaller than the screen keeps in view (see
// SmallWindowLayout), when it is not the cursor; SetScreenMode goes back
// to the cursor. A position off the screen is ignored.
void KeepInView(int column, int row);

// A few lines of help, split at '\n', that a window too small for the
// program's own key help shows where its SmallWindowLayout puts them, in
// color; an empty text: none. The 50-row screen never holds them, so a
// window of 80 by 50 does not show them.
void ShowWindowHint(uint8_t color, std::string_view text);

// Blanks from the cursor to column 80 in the current color; the cursor stays.
void ClearToEndOfRow();

// Output at the cursor in the current color. 13 goes to column 1, 10 one row
// down, 8 one column left (not past column 1), 7 beeps; every other byte is a
// glyph. Past column 80 the cursor goes to the next row; going down from the
// bottom row scrolls the screen up.
//
// What is written shows before the program waits for anything, and within
// one frame while it computes, as long as it calls the console meanwhile
// (any call will do, TimeOfDay or KeyPressed among them): the console has
// no thread of its own to show it otherwise.
void WriteText(std::string_view text);
void WriteChar(uint8_t character);
void NewLine();
// Decimal, right-aligned with blanks in width, never cut.
void WriteNumber(int32_t value, int width);

// Waits for one key without echo: an ordinary key as its byte; an extended
// key as 0, and its scan code at the next call.
uint8_t GetKey();
// A click of the left or right mouse button on a cell of the screen.
struct Click {
  int column = 0;
  int row = 0;
  bool right = false;
};
struct KeyOrClick {
  uint8_t key = 0;  // as GetKey gives it, when there is no click
  std::optional<Click> click;
};
// As GetKey, but in a program that asks for the mouse (ProgramDescription)
// a click on a cell of the picture comes too. GetKey passes clicks by.
KeyOrClick GetKeyOrClick();

// A key is waiting (an extended key's scan code counts); never waits and
// takes no key.
bool KeyPressed();

// The terminal may keep some function keys for itself (F1 for its help,
// F10 for its menu), so the program's key help shows the second way to
// type them: Esc, then the key's digit.
bool FunctionKeysMayBeTaken();

// One edited line (echoed, at most 126 characters typed, Backspace, Esc,
// Enter); returns at most maxLength characters from its start.
std::string ReadLine(int maxLength);

// One number from the typed lines: blanks and empty lines before it are
// skipped, then an optional sign and decimal digits within signed 32 bits,
// or "$" and hexadecimal digits within 32 bits; the rest of the line is
// discarded. Anything else ends the program with the run-time error 106.
int32_t ReadInteger();

void PauseMs(uint16_t milliseconds);
// Waits for the next tick of the 70 Hz display clock.
void WaitFrame();

struct ClockReading {
  uint8_t hours = 0;
  uint8_t minutes = 0;
  uint8_t seconds = 0;
  uint8_t hundredths = 0;
  friend bool operator==(const ClockReading&, const ClockReading&) = default;
};
ClockReading TimeOfDay();
// Sleeps until TimeOfDay gives a reading other than from (at once when it
// does already), instead of polling the clock in a loop.
void WaitForClockChange(const ClockReading& from);
// The same from the reading now.
void WaitForClockChange();

// The command-line words, split at blanks and control characters, without
// quoting; ArgWord(n) counts from 1 and is empty past ArgCount.
int ArgCount();
std::string ArgWord(int n);

[[noreturn]] void ExitProgram(int code);

// ------------------------------------------------------------ shared routines

// The PC scan codes the games act on.
namespace scan {
inline constexpr uint8_t F1 = 59, F2 = 60, F3 = 61, F4 = 62, F5 = 63, F6 = 64,
                         F7 = 65, F8 = 66, F9 = 67, F10 = 68;
inline constexpr uint8_t Home = 71, Up = 72, PgUp = 73, Left = 75, Right = 77,
                         End = 79, Down = 80, PgDn = 81, Insert = 82,
                         Delete = 83;
}  // namespace scan

// The glyphs of code page 437 that the games draw with.
namespace glyph {
inline constexpr uint8_t TopLeft = 0xDA, TopRight = 0xBF, BottomLeft = 0xC0,
                         BottomRight = 0xD9, Horizontal = 0xC4, Vertical = 0xB3;
}  // namespace glyph

void ShowBanner();
[[noreturn]] void EndGame();
void WaitForEnter();
bool AskYesNo();
bool AskYesNoOnStatusRow();
void ShowStatus(std::string_view text);
// The color of the Plain status style.
void SetStatusColor(uint8_t color);
void WriteColored(uint8_t color, std::string_view text);
// MoveCursor, then WriteText.
void WriteAt(int column, int row, std::string_view text);
// WriteText, then NewLine.
void WriteLine(std::string_view text);
void WriteRepeated(uint16_t count, uint8_t character);
void DrawFrame(uint16_t left, uint16_t top, uint16_t innerWidth,
               uint16_t innerHeight);
std::string ZeroPad(int16_t value, int width);
void PauseFrames(uint16_t units);

// The program's random source: 0 at start.
extern uint32_t randomSeed;
void Reseed();
uint16_t RandomBelow(uint16_t n);

// A two-dimensional table of 16-bit cells, wide enough for every board of
// the games (columns 0 to 57, rows 0 to 46); zero when created.
struct CellGrid {
  static constexpr int kColumns = 58;
  static constexpr int kRows = 47;
  std::array<uint16_t, kColumns * kRows> cells{};
};
void SetCell(CellGrid& grid, int column, int row, uint16_t value);
uint16_t GetCell(const CellGrid& grid, int column, int row);

}  // namespace kit
