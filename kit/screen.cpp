/*
 * Turns output bytes into a grid of character cells and a cursor counted from 1. In 25-row mode,
 * glyphs, cursor steps and clears also go to a journal as events. Changes and beeps add up until
 * TakeChanged and TakeBeeps read and reset them.
 */
#include "screen.h"

#include <algorithm>
#include <utility>

namespace kit {

using Kind = TranscriptEvent::Kind;

void Screen::SetMode(int rows) {
  rows_ = rows == 50 ? 50 : 25;
  cells_.fill(Cell{});
  column_ = 1;
  row_ = 1;
  attr_ = kStartupAttr;
  changed_ = true;
}

void Screen::Record(TranscriptEvent event) {
  if (rows_ == 25) journal_.push_back(event);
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
      // At column 1 neither the cursor nor the journal changes.
      if (column_ > 1) {
        --column_;
        Record({Kind::Backspace});
      }
      return;
    case 7:
      ++beeps_;
      ++totalBeeps_;
      return;
    default:
      break;
  }
  cells_[(row_ - 1) * kColumns + (column_ - 1)] = Cell{byte, attr_};
  Record({Kind::Glyph, byte, attr_});
  // The wrap comes at once, not with the next glyph, so one in the bottom right corner scrolls the
  // screen.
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
  // Source and target overlap; a forward copy works because the target starts first.
  std::copy(cells_.begin() + kColumns, cells_.begin() + rows_ * kColumns,
            cells_.begin());
  std::fill(cells_.begin() + (rows_ - 1) * kColumns,
            cells_.begin() + rows_ * kColumns, Cell{' ', attr_});
}

void Screen::MoveCursor(int column, int row) {
  if (column < 1 || column > kColumns || row < 1 || row > rows_) return;
  // Recorded before the cursor changes, as the event holds offsets: column 5 to 2 gives -3.
  Record({Kind::Moved, 0, attr_, static_cast<int16_t>(column - column_),
          static_cast<int16_t>(row - row_)});
  column_ = column;
  row_ = row;
  changed_ = true;
}

void Screen::ClearToEndOfRow() {
  std::fill(cells_.begin() + (row_ - 1) * kColumns + (column_ - 1),
            cells_.begin() + row_ * kColumns, Cell{' ', attr_});
  Record({Kind::ClearToEnd, 0, attr_});
  changed_ = true;
}

bool Screen::AnyBlinking() const {
  // Only the rows in use count.
  return std::any_of(cells_.begin(), cells_.begin() + rows_ * kColumns,
                     [](const Cell& cell) { return Blinks(cell.attr); });
}

int Screen::TakeBeeps() { return std::exchange(beeps_, 0); }

bool Screen::TakeChanged() { return std::exchange(changed_, false); }

}  // namespace kit
