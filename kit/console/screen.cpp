/*
 * Keeps the text screen as a grid of cells with a cursor and a current attribute, and tells the
 * device of changes in three ways: changed_ says that something happened, the stamps say which
 * rows or hint to look at again, and the journal holds the output as a stream, with the beeps.
 * Taking the journal clears changed_ but leaves the stamps alone.
 */
#include "screen.h"

#include <algorithm>
#include <atomic>
#include <utility>

namespace kit {

using Kind = TranscriptEvent::Kind;

namespace {

// One count for every screen, so no two screens share a stamp.
uint64_t NewStamp() {
  static std::atomic<uint64_t> last{0};
  // fetch_add gives the old count, so the first stamp is 1 and a stamp of 0 is never handed out
  // here.
  return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

}  // namespace

void Screen::RowChanged(int row) {
  rowStamps_[static_cast<size_t>(row - 1)] = NewStamp();
}

void Screen::EveryRowChanged() { rowStamps_.fill(NewStamp()); }

void Screen::SetMode(int rows) {
  // Any count other than 50 gives 25 rows.
  rows_ = rows == 50 ? 50 : 25;
  cells_.fill(Cell{});
  column_ = 1;
  row_ = 1;
  attr_ = kStartupAttr;
  focusColumn_ = 0;
  focusRow_ = 0;
  hintLength_ = 0;
  EveryRowChanged();
  hintStamp_ = NewStamp();
  changed_ = true;
}

void Screen::SetHint(Attr attr, std::string_view text) {
  // Cut before the comparison, so repeating a hint that is too long is no change.
  text = text.substr(0, kHintLength);
  if (text == Hint() && (text.empty() || attr == hintAttr_)) return;
  std::copy(text.begin(), text.end(), hint_.begin());
  hintLength_ = text.size();
  hintAttr_ = attr;
  hintStamp_ = NewStamp();
  changed_ = true;
}

void Screen::SetFocus(int column, int row) {
  if (column < 1 || column > kColumns || row < 1 || row > rows_) return;
  if (column == focusColumn_ && row == focusRow_) return;
  focusColumn_ = column;
  focusRow_ = row;
  changed_ = true;
}

void Screen::SetAnswering(bool answering) {
  if (answering == answering_) return;
  answering_ = answering;
  changed_ = true;
}

void Screen::Record(TranscriptEvent event) {
  // With 50 rows nothing is recorded; beeps are counted in either mode.
  if (rows_ == 25) journal_.transcript.push_back(event);
}

void Screen::Write(uint8_t byte) {
  changed_ = true;
  switch (byte) {
    case 13:
      column_ = 1;
      Record({Kind::CarriageReturn});
      return;
    case 10:
      LineFeed();
      Record({Kind::LineFeed});
      return;
    case 8:
      // Only moves the cursor: the cell keeps its character, and column 1 is the limit.
      if (column_ > 1) {
        --column_;
        Record({Kind::Backspace});
      }
      return;
    case 7:
      ++journal_.beeps;
      ++totalBeeps_;
      return;
    default: break;
  }
  Cell& cell = cells_[CellIndex(column_, row_)];
  // Writing the same cell again keeps the row's stamp, though the transcript still gets the glyph.
  if (cell.character != byte || cell.attr != attr_) {
    cell = Cell{byte, attr_};
    RowChanged(row_);
  }
  Record({Kind::Glyph, byte, attr_});
  // Wraps as soon as column 80 is filled, so a glyph in the last cell of the bottom row scrolls
  // the screen. Wrap stands for both the return and the line feed.
  if (++column_ > kColumns) {
    column_ = 1;
    LineFeed();
    Record({Kind::Wrap});
  }
}

void Screen::LineFeed() {
  if (row_ < rows_) {
    ++row_;
  } else {
    ScrollUp();
  }
}

void Screen::ScrollUp() {
  Cell* const cells = cells_.data();
  // With 25 rows, cells 80 to 1999 move to 0 to 1919; copying forward is right because the target
  // starts before the source.
  std::copy(cells + CellIndex(1, 2), cells + CellIndex(1, rows_ + 1), cells);
  std::fill(cells + CellIndex(1, rows_), cells + CellIndex(1, rows_ + 1),
            Cell{' ', attr_});
  EveryRowChanged();
}

void Screen::MoveCursor(int column, int row) {
  if (column < 1 || column > kColumns || row < 1 || row > rows_) return;
  // Recorded before the cursor is set, since the event holds the difference: column 10 to 4 gives
  // -6.
  Record({Kind::Moved, 0, attr_, static_cast<int16_t>(column - column_),
          static_cast<int16_t>(row - row_)});
  column_ = column;
  row_ = row;
  changed_ = true;
}

void Screen::ClearToEndOfRow() {
  std::fill(cells_.data() + CellIndex(column_, row_),
            cells_.data() + CellIndex(1, row_ + 1), Cell{' ', attr_});
  RowChanged(row_);
  Record({Kind::ClearToEnd, 0, attr_});
  changed_ = true;
}

bool Screen::AnyBlinking() const {
  return std::any_of(cells_.data(), cells_.data() + CellIndex(1, rows_ + 1),
                     [](const Cell& cell) { return Blinks(cell.attr); });
}

ScreenJournal Screen::TakeJournal() {
  changed_ = false;
  return std::exchange(journal_, ScreenJournal{});
}

void Screen::TakeJournal(ScreenJournal& into) {
  changed_ = false;
  // Emptied before the swap, or the caller's old events would become the screen's next journal.
  into.transcript.clear();
  std::swap(into.transcript, journal_.transcript);
  into.beeps = std::exchange(journal_.beeps, 0);
}

}  // namespace kit
