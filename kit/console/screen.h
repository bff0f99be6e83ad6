// The screen model: the PC text screen as the games see it. It is the truth
// about what a program shows; the devices only make it visible.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace kit {

// A cell's attribute: the color byte as the program set it (0 to 255, blink
// from 16 up), or kStartupAttr for the color in force when the program
// started, which on a terminal is its own default foreground.
using Attr = uint16_t;
inline constexpr Attr kStartupAttr = 0x100;

inline bool Blinks(Attr attr) { return attr != kStartupAttr && attr >= 16; }

struct Cell {
  uint8_t character = ' ';
  Attr attr = kStartupAttr;
  friend bool operator==(const Cell&, const Cell&) = default;
};

// What the transcript regime sends: the output of a 25-row screen as a
// stream, so that a terminal's own screen and scrollback keep it.
struct TranscriptEvent {
  enum class Kind : uint8_t {
    Glyph,           // character in attr
    CarriageReturn,  // to column 1
    LineFeed,        // one row down
    Backspace,       // one column left
    Wrap,            // past column 80: to column 1 of the next row
    ClearToEnd,      // blank from the cursor to the end of the row
    Moved,           // cursor moved by (dx, dy)
  };
  Kind kind;
  uint8_t character = 0;
  Attr attr = kStartupAttr;
  int16_t dx = 0;
  int16_t dy = 0;
};

// What the program did to the screen since the device last took it.
struct ScreenJournal {
  // The output while in the 25-row regime.
  std::vector<TranscriptEvent> transcript;
  int beeps = 0;
};

class Screen {
 public:
  static constexpr int kColumns = 80;
  static constexpr int kMaxRows = 50;

  // Where the cell at (column, row) is kept in a row-major array of all
  // cells of the screen.
  static constexpr size_t CellIndex(int column, int row) {
    return static_cast<size_t>((row - 1) * kColumns + (column - 1));
  }

  Screen() {
    // Room for the transcript of a long stretch without a wait, so writing
    // allocates nothing while a game runs.
    journal_.transcript.reserve(4096);
    SetMode(25);
  }

  void SetMode(int rows);
  int Rows() const { return rows_; }

  void SetColor(uint8_t color) { attr_ = color; }

  // Writes one byte at the cursor; 13, 10, 8 and 7 act instead of showing.
  void Write(uint8_t byte);
  void MoveCursor(int column, int row);
  void ClearToEndOfRow();

  int CursorColumn() const { return column_; }
  int CursorRow() const { return row_; }
  // The cell a window smaller than the screen keeps in view: the cursor,
  // unless the program names another; SetMode goes back to the cursor.
  void SetFocus(int column, int row);
  int FocusColumn() const { return focusColumn_ > 0 ? focusColumn_ : column_; }
  int FocusRow() const { return focusColumn_ > 0 ? focusRow_ : row_; }
  // While the program waits for a typed answer, the terminal shows its
  // cursor at the cursor, where the answer goes; at any other time on the
  // focus, so a program that names one (pelmindo's player) never leaves
  // the terminal's cursor on whatever it drew last.
  void SetAnswering(bool answering);
  int ShownCursorColumn() const { return answering_ ? column_ : FocusColumn(); }
  int ShownCursorRow() const { return answering_ ? row_ : FocusRow(); }
  // The program's hint for a small window (ShowWindowHint), cut to
  // kHintLength characters; SetMode takes it away.
  static constexpr size_t kHintLength = 240;
  void SetHint(Attr attr, std::string_view text);
  std::string_view Hint() const { return {hint_.data(), hintLength_}; }
  Attr HintAttr() const { return hintAttr_; }
  const Cell& At(int column, int row) const {
    return cells_[CellIndex(column, row)];
  }
  // What changed, for a presenter that brings a terminal up to date: a
  // number that is new whenever a cell of the row (from 1) or the hint
  // changes, and that no other screen of the process ever holds, so a
  // presenter that kept a row's stamp looks at the row again only once it
  // differs.
  uint64_t RowStamp(int row) const {
    return rowStamps_[static_cast<size_t>(row - 1)];
  }
  uint64_t HintStamp() const { return hintStamp_; }
  bool AnyBlinking() const;

  // Hands over what happened since the journal was last taken.
  ScreenJournal TakeJournal();
  // The same into a journal kept by the caller, which gives its room to the
  // screen's next journal, so neither allocates again.
  void TakeJournal(ScreenJournal& into);
  // A change since the journal was last taken.
  bool HasChanged() const { return changed_; }
  // Beeps since the start.
  int TotalBeeps() const { return totalBeeps_; }

 private:
  void Record(TranscriptEvent event);
  void RowChanged(int row);
  void EveryRowChanged();
  void LineFeed();
  void ScrollUp();

  std::array<Cell, kColumns * kMaxRows> cells_{};
  int rows_ = 25;
  int column_ = 1;
  int row_ = 1;
  Attr attr_ = kStartupAttr;
  bool answering_ = false;
  int focusColumn_ = 0;  // 0: the cursor is the focus
  int focusRow_ = 0;
  std::array<char, kHintLength> hint_{};
  size_t hintLength_ = 0;
  Attr hintAttr_ = kStartupAttr;
  std::array<uint64_t, kMaxRows> rowStamps_{};
  uint64_t hintStamp_ = 0;
  ScreenJournal journal_;
  int totalBeeps_ = 0;
  bool changed_ = true;
};

}  // namespace kit
