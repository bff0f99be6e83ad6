#include <algorithm>
#include <initializer_list>

#include "mines_play.h"
#include "mines_state.h"
#include "screen_places.h"

namespace mines {

namespace {

// The longest status text with the answer typed after a question, so a
// window at least this wide shows the status row in one row.
constexpr int kStatusWidth = 45;
// Between side texts that share a row, as the counters' row has it.
constexpr int kGap = 3;
// The least gap that two side texts sharing a row may have.
constexpr int kLeastGap = 2;

// The key help's three lines, each a row of the 50-row screen.
kit::ScreenArea KeyHelpLine(int line, int width) {
  const kit::ScreenArea help = place::KeyHelp();
  return {help.column, help.row + 2 * line, width, 1};
}

struct Spot {
  int column;
  int row;
};

// Where the k-th of one-row areas of these widths stands when they go one
// after another into rows of `columns` columns, kLeastGap apart, a new row
// where the next does not fit: its row from 0 and its column; and, for k
// past the last, the rows they take.
Spot PlaceInRows(std::initializer_list<int> widths, int columns, size_t k) {
  int column = 1;
  int row = -1;
  size_t n = 0;
  for (const int width : widths) {
    if (row < 0 || column + width - 1 > columns) {
      ++row;
      column = 1;
    }
    if (n++ == k) return {column, row};
    column += width + kLeastGap;
  }
  return {1, row + 1};
}

// At 80 columns: when the frame and the side column fit above the status
// row, they show as on the full screen. Otherwise the three counters share
// the window's first row, the frame scrolls below them, and the titles and
// key help, which the manual lists, give way to the hint of the keys that
// start and quit, left of the frame.
kit::SmallWindowLayout FullWidth(int windowRows) {
  const kit::ScreenArea frame = place::Frame();
  kit::SmallWindowLayout layout;
  layout.Pin(place::StatusRow, 1, 1, true);
  layout.rowsBelow = 1;
  if (frame.height <= windowRows - 1) {
    layout.field = {1, frame.row, kit::kColumns, frame.height};
    return layout;
  }
  layout.Pin(place::BombCounter(), 1, 1);
  layout.Pin(place::DefuserCounter(), 23, 1);
  layout.Pin(place::SkillLine(), 45, 1);
  layout.rowsAbove = 1;
  layout.field = frame;
  layout.hint = {1, 3, frame.column - 1};
  return layout;
}

}  // namespace

// Narrower than 80 columns: the status row at the bottom, in two rows where
// its longest text does not fit in one. A board whose frame fits beside the
// side column and above the status row shows with the side column as on
// the full screen, the frame as near its own place as the window allows.
// Any other board stands below the counters, one row or two of them, in the
// middle of the window's width, or scrolling sideways where it is wider;
// where rows are left over, the key help's lines stand above the status
// row and the title above the counters. Without the key help, the hint of
// the keys that start and quit stands left of the frame where it fits, and
// otherwise across the rows above the board's last row in view, whose
// arrows it leaves, covering them only while no game runs; away from the
// cursor, which waits at the board's top left and keeps three rows of board
// below it.
kit::SmallWindowLayout SmallWindowLayout(int windowColumns, int windowRows) {
  const int columns = std::min(windowColumns, kit::kColumns);
  if (columns >= kit::kColumns) return FullWidth(windowRows);
  const kit::ScreenArea frame = place::Frame();
  kit::SmallWindowLayout layout;
  if (columns >= kStatusWidth) {
    layout.Pin({1, place::StatusRow.row, columns, 1}, 1, 1, true);
    layout.rowsBelow = 1;
  } else {
    layout.Pin({1, place::StatusRow.row, columns, 1}, 1, 2, true);
    layout.Pin({columns + 1, place::StatusRow.row, kit::kColumns - columns, 1},
               1, 1, true);
    layout.rowsBelow = 2;
  }
  layout.field = frame;

  const int besideColumn = place::kSideWidth + 2;
  if (frame.width + besideColumn - 1 <= columns &&
      frame.height <= windowRows - layout.rowsBelow) {
    layout.fieldWindowColumn = frame.column + frame.width - 1 <= columns
                                   ? frame.column
                                   : columns - frame.width + 1;
    // The side column's rows are the frame's, and stand where the view
    // puts the frame: in the middle of the rows above the status row.
    const int firstRow = 1 + (windowRows - layout.rowsBelow - frame.height) / 2;
    layout.Pin({1, frame.row, place::kSideWidth, frame.height}, 1, firstRow);
    return layout;
  }

  const kit::ScreenArea bombs = place::BombCounter();
  const kit::ScreenArea defusers = place::DefuserCounter();
  const kit::ScreenArea skill = place::SkillLine();
  const bool oneCounterRow =
      bombs.width + defusers.width + skill.width + 2 * kGap <= columns;
  const int counterRows = oneCounterRow ? 1 : 2;

  // What is left over for the side texts that may give way.
  // "press f1 for new game", "press f5 to toggle skill", "press f10 to
  // quit".
  const std::initializer_list<int> helpWidths{21, 24, 17};
  const int helpRows = PlaceInRows(helpWidths, columns, 3).row;
  const int viewRows = windowRows - layout.rowsBelow - counterRows;
  const bool help = frame.height + helpRows <= viewRows;
  const bool title = help && frame.height + helpRows + 1 <= viewRows;

  int row = 1;
  if (title) {
    layout.Pin(place::UpperTitle(), 1, row);
    ++row;
  }
  if (oneCounterRow) {
    layout.Pin(bombs, 1, row);
    layout.Pin(defusers, 1 + bombs.width + kGap, row);
    layout.Pin(skill, 1 + bombs.width + defusers.width + 2 * kGap, row);
  } else {
    layout.Pin(bombs, 1, row);
    layout.Pin(defusers,
               std::min(1 + bombs.width + kGap, columns - defusers.width + 1),
               row);
    layout.Pin(skill, 1, row + 1);
  }
  layout.rowsAbove = row - 1 + counterRows;
  if (help) {
    // Above the status row, in the key help's order.
    for (size_t line = 0; line < 3; ++line) {
      const Spot at = PlaceInRows(helpWidths, columns, line);
      const int width = helpWidths.begin()[line];
      layout.Pin(KeyHelpLine(static_cast<int>(line), width), at.column,
                 layout.rowsBelow + helpRows - at.row, true);
    }
    layout.rowsBelow += helpRows;
  }

  if (frame.width <= columns) {
    layout.fieldWindowColumn = 1 + (columns - frame.width) / 2;
  } else {
    layout.fieldWindowColumn = 1;
  }
  if (help) return layout;
  constexpr int kHintWidth = 18;  // "press f10 or esc 0"
  if (layout.fieldWindowColumn - 2 >= kHintWidth) {
    layout.hint = {1, layout.rowsAbove + 2, layout.fieldWindowColumn - 2};
  } else {
    layout.hint = {1, layout.rowsBelow + 2, columns, true, true};
  }
  return layout;
}

}  // namespace mines
