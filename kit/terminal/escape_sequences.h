// Every control sequence the kit sends to a terminal, named once. No other
// file spells an escape sequence.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kit::esc {

// Begins every control sequence.
inline constexpr std::string_view kControlSequence = "\x1b[";

inline constexpr std::string_view kEnterAlternateScreen = "\x1b[?1049h";
inline constexpr std::string_view kLeaveAlternateScreen = "\x1b[?1049l";
inline constexpr std::string_view kAutowrapOff = "\x1b[?7l";
inline constexpr std::string_view kAutowrapOn = "\x1b[?7h";
inline constexpr std::string_view kShowCursor = "\x1b[?25h";
// Terminals that know it show an update only once it is complete.
inline constexpr std::string_view kBeginSynchronized = "\x1b[?2026h";
inline constexpr std::string_view kEndSynchronized = "\x1b[?2026l";
inline constexpr std::string_view kClearScreen = "\x1b[H\x1b[2J";
inline constexpr std::string_view kClearToEndOfLine = "\x1b[K";
inline constexpr std::string_view kResetAttributes = "\x1b[0m";
inline constexpr std::string_view kBell = "\a";
inline constexpr std::string_view kCarriageReturn = "\r";
inline constexpr std::string_view kLineFeed = "\n";
inline constexpr std::string_view kBackspace = "\b";
// The terminal's second character set (G1) becomes the line-drawing set
// (DEC special graphics), or ASCII again; the shift out (SO) makes G1 the
// one glyphs are drawn from, the shift in (SI) ASCII (G0) again. In the
// line-drawing set only the bytes 0x5F to 0x7E draw otherwise.
inline constexpr std::string_view kLineDrawingAsG1 = "\x1b)0";
inline constexpr std::string_view kAsciiAsG1 = "\x1b)B";
inline constexpr std::string_view kShiftOut = "\x0e";
inline constexpr std::string_view kShiftIn = "\x0f";

// The background color question and the device attributes request that
// follows it (the key decoder reads their answers).
inline constexpr std::string_view kAskBackgroundColor = "\x1b]11;?\a";
inline constexpr std::string_view kAskDeviceAttributes = "\x1b[c";
// How many rows and columns of the font fit on the screen (xterm's window
// operation 19), answered as CSI 9 ; rows ; columns t.
inline constexpr std::string_view kAskScreenSizeInCharacters = "\x1b[19t";
// The background color question wrapped for tmux to pass on to the
// terminal it runs in (where its allow-passthrough option is on): a DCS
// string with every ESC inside doubled.
inline constexpr std::string_view kAskBackgroundColorThroughTmux =
    "\x1bPtmux;\x1b\x1b]11;?\a\x1b\\";
// Mouse buttons reported as extended (SGR) reports, ESC [ < b ; x ; y M on
// a press and m on a release; terminals without them send the old form.
inline constexpr std::string_view kMouseReportingOn = "\x1b[?1000h\x1b[?1006h";
inline constexpr std::string_view kMouseReportingOff = "\x1b[?1006l\x1b[?1000l";
// The whole window scrolls again (and the cursor goes home).
inline constexpr std::string_view kWholeWindowScrolls = "\x1b[r";

// The cursor as a steady block (DECSCUSR 2).
inline constexpr std::string_view kSteadyBlockCursor = "\x1b[2 q";
// The cursor in a style by DECSCUSR's number (0 the terminal's default).
inline std::string CursorStyle(int style) {
  return "\x1b[" + std::to_string(style) + " q";
}
// The question for the cursor's style (DECRQSS for DECSCUSR), answered
// as DCS 1 $ r, the number, " q" and the string terminator.
inline constexpr std::string_view kAskCursorStyle = "\x1bP$q q\x1b\\";

// The terminal's default foreground color question (OSC 10), answered as
// OSC 10 ; rgb:... and the string terminator.
inline constexpr std::string_view kAskForegroundColor = "\x1b]10;?\a";
// The question for the color of palette entry `index` (OSC 4), answered as
// OSC 4 ; index ; rgb:... and the string terminator.
inline std::string AskPaletteColor(int index) {
  return "\x1b]4;" + std::to_string(index) + ";?\a";
}
// Sets palette entries' colors (OSC 4): kSetPalette, then for each entry
// its index and its color ("200;rgb:ff/55/55"), separated by ';', then
// kStringTerminator.
inline constexpr std::string_view kSetPalette = "\x1b]4;";
inline constexpr std::string_view kStringTerminator = "\x1b\\";

// Palette entries the program set: bit i of `entries` stands for entry
// first + i.
struct PaletteEntries {
  int first = 0;
  uint32_t entries = 0;
};
// Gives the entries their own colors back (OSC 104), all in one string.
inline void ResetPalette(PaletteEntries reset, std::string& out) {
  if (reset.entries == 0) return;
  out += "\x1b]104";
  for (int bit = 0; bit < 32; ++bit) {
    if ((reset.entries >> bit & 1) == 0) continue;
    out += ';';
    out += std::to_string(reset.first + bit);
  }
  out += kStringTerminator;
}

// Out of the picture into the terminal's own screen: an update that was
// being held back shows, and the character set, attributes, autowrap,
// cursor (its shape too, where it was set), scrolling, mouse and the
// palette entries the picture set (`palette`) are the terminal's own again.
// The picture is erased first, so that a terminal that has no alternate
// screen (GNU screen as it comes) keeps none of it. Appended to out, which
// has room for them, so leaving allocates nothing.
inline void LeavePicture(bool cursorShape, int cursorStyle,
                         PaletteEntries palette, std::string& out) {
  out += kEndSynchronized;
  out += kShiftIn;
  out += kAsciiAsG1;
  out += kResetAttributes;
  out += kAutowrapOn;
  out += kShowCursor;
  if (cursorShape) out += CursorStyle(cursorStyle);
  out += kMouseReportingOff;
  out += kWholeWindowScrolls;
  out += kClearScreen;
  out += kLeaveAlternateScreen;
  // Last, once no cell of the picture shows in them.
  ResetPalette(palette, out);
}

// Cursor to (column, row), both from 1.
inline std::string CursorTo(int column, int row) {
  return "\x1b[" + std::to_string(row) + ";" + std::to_string(column) + "H";
}

// Cursor to a column of its row.
inline std::string CursorToColumn(int column) {
  return "\x1b[" + std::to_string(column) + "G";
}

// Relative cursor moves (and scrolls, below); a count of 0 sends nothing,
// and a count of 1 is left out, as it is the default.
inline std::string CursorMove(int n, char direction) {
  if (n <= 0) return {};
  std::string bytes(kControlSequence);
  if (n > 1) bytes += std::to_string(n);
  bytes += direction;
  return bytes;
}
inline std::string CursorUp(int n) { return CursorMove(n, 'A'); }
inline std::string CursorDown(int n) { return CursorMove(n, 'B'); }
inline std::string CursorRight(int n) { return CursorMove(n, 'C'); }
inline std::string CursorLeft(int n) { return CursorMove(n, 'D'); }

// Only rows top to bottom scroll, until kWholeWindowScrolls.
inline std::string ScrollRegion(int top, int bottom) {
  return "\x1b[" + std::to_string(top) + ";" + std::to_string(bottom) + "r";
}

// The scroll region's content moves up (new blank rows at its bottom) or
// down (at its top) by n rows.
inline std::string ScrollUp(int n) { return CursorMove(n, 'S'); }
inline std::string ScrollDown(int n) { return CursorMove(n, 'T'); }

// The glyph written last, n times more (REP).
inline std::string Repeat(int n) { return CursorMove(n, 'b'); }

// Select graphic rendition: kControlSequence, the parameters ("39",
// "1;31", ...), then kSgrEnd.
inline constexpr char kSgrEnd = 'm';

// Asks the window to become rows by columns (xterm's window operation 8).
inline std::string ResizeWindow(int rows, int columns) {
  return "\x1b[8;" + std::to_string(rows) + ";" + std::to_string(columns) + "t";
}

}  // namespace kit::esc
