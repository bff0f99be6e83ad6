/*
 * Works out which screen cell each cell of a terminal window shows, for windows that may be
 * smaller than the picture, and draws window cells from that. Compose fills the map source_ from
 * the layout, the window's size and the field's scroll corner, so it has to run again whenever the
 * corner moves, as Follow does. Drawing and the translation of places in both directions read this
 * one map and so agree on what stands where. The hint is not in the map: At reads it from the
 * screen on each call and lays it over the rest. Places count from 1, map entries from 0.
 */
#include "window_view.h"

#include <algorithm>
#include <limits>

namespace kit {

namespace {

// Window places and screen places share this numbering, with a full screen row as the stride even
// in a narrower window. On a screen of 80 by 50 it runs from 0 for 1,1 to 3999 for 80,50, which
// fits the map's int16_t.
constexpr int Index(Place place) {
  return (place.row - 1) * Screen::kColumns + (place.column - 1);
}

// Columns are checked against the full screen width only, so a caller with a window place must
// also compare it with windowColumns_.
bool OnScreen(Place place, int rows) {
  return place.column >= 1 && place.column <= Screen::kColumns &&
         place.row >= 1 && place.row <= rows;
}

}  // namespace

WindowView::WindowView()
    : WindowView(SmallWindowLayout{.field = {1, 1, Screen::kColumns,
                                             Screen::kMaxRows}},
                 Screen::kColumns, Screen::kMaxRows, {1, 1}) {}

// A view of full width: its corner starts at the leftmost scroll position, the column after the
// field's left side.
WindowView::WindowView(const SmallWindowLayout& layout, int windowRows,
                       int fieldTop)
    : WindowView(layout, Screen::kColumns, windowRows,
                 {layout.field.column + 1, fieldTop}) {}

// The corner may be any place, such as that of the view before a resize, since it is clamped here.
// Clamped and ClampedLeft read the layout and the view's extent, so the members they use must be
// declared in the class before fieldTop_ and fieldLeft_: declaration order, not this list, decides
// what is set first.
WindowView::WindowView(const SmallWindowLayout& layout, int windowColumns,
                       int windowRows, Place fieldCorner)
    : layout_(layout),
      windowColumns_(std::clamp(windowColumns, 1, Screen::kColumns)),
      windowRows_(std::clamp(windowRows, 1, Screen::kMaxRows)),
      viewFirst_(layout.rowsAbove + 1),
      viewLast_(windowRows_ - layout.rowsBelow),
      firstColumn_(std::clamp(layout.fieldWindowColumn > 0
                                  ? layout.fieldWindowColumn
                                  : layout.field.column,
                              1, windowColumns_)),
      fieldTop_(Clamped(fieldCorner.row)),
      fieldLeft_(ClampedLeft(fieldCorner.column)) {
  Compose();
}

bool WindowView::Scrolls() const { return layout_.field.height > ViewRows(); }

bool WindowView::ScrollsSideways() const {
  // A field of two columns or fewer has no columns between its sides.
  return layout_.field.width > ViewColumns() && InnerColumns() > 0;
}

bool WindowView::MoreAbove() const {
  return Scrolls() && fieldTop_ > layout_.field.row;
}

bool WindowView::MoreBelow() const {
  return Scrolls() &&
         fieldTop_ + ViewRows() < layout_.field.row + layout_.field.height;
}

// The left side column is always shown, so the leftmost scroll position is one past it.
bool WindowView::MoreLeft() const {
  return ScrollsSideways() && fieldLeft_ > layout_.field.column + 1;
}

bool WindowView::MoreRight() const {
  return ScrollsSideways() &&
         fieldLeft_ + InnerColumns() <
             layout_.field.column + layout_.field.width - 1;
}

// The last position puts the field's last row on the view's last row: a field from row 3 with 40
// rows, in a view of 18, allows tops 3 to 25, and 25 shows rows 25 to 42.
int WindowView::Clamped(int fieldTop) const {
  if (!Scrolls()) return layout_.field.row;
  return std::clamp(fieldTop, layout_.field.row,
                    layout_.field.row + layout_.field.height - ViewRows());
}

// Here the corner is the first column between the sides. With a field of columns 1 to 80 and 38
// inner columns it ranges from 2 to 42, and 42 shows columns 42 to 79 beside the fixed side at 80.
int WindowView::ClampedLeft(int fieldLeft) const {
  if (!ScrollsSideways()) return layout_.field.column;
  const ScreenArea& field = layout_.field;
  return std::clamp(fieldLeft, field.column + 1,
                    field.column + field.width - 1 - InnerColumns());
}

bool WindowView::InField(Place screen) const {
  return Contains(layout_.field, screen);
}

// Gives 0 where the window column shows no part of the field, which no real column can be. With a
// field of 80 columns from 1, a window of 40 and fieldLeft_ 10, window column 1 shows 1, columns 2
// to 39 show 10 to 47, and column 40 shows 80.
int WindowView::FieldColumn(int windowColumn) const {
  const ScreenArea& field = layout_.field;
  const int offset = windowColumn - firstColumn_;
  if (offset < 0 || windowColumn > windowColumns_) return 0;
  if (!ScrollsSideways()) {
    return offset < field.width ? field.column + offset : 0;
  }
  // The sides stay at the view's edges; the columns between them scroll.
  if (offset == 0) return field.column;
  if (windowColumn == windowColumns_) return field.column + field.width - 1;
  return fieldLeft_ + offset - 1;
}

// An odd row left over goes below: 11 rows in a view of 18 from row 1 stand on rows 4 to 14.
int WindowView::FirstShownRow() const {
  // A field shorter than its rows stands in their middle.
  return Scrolls() ? viewFirst_
                   : viewFirst_ + (ViewRows() - layout_.field.height) / 2;
}

int WindowView::LastShownRow() const {
  return Scrolls() ? viewLast_ : FirstShownRow() + layout_.field.height - 1;
}

// Scrolls just far enough to keep the focus a margin away from the view's edges; a focus outside
// the field leaves the view alone.
void WindowView::Follow(Place focus) {
  if (!InField(focus)) return;
  int top = fieldTop_;
  if (Scrolls()) {
    // Capped at half the view, or the two tests below would pull against each other. With a margin
    // of 3, 18 rows and top 1, a focus on row 17 passes row 15, so top becomes 3 and three rows
    // show below the focus.
    const int margin = std::min(kFocusMargin, (ViewRows() - 1) / 2);
    if (focus.row < top + margin) top = focus.row - margin;
    if (focus.row > top + ViewRows() - 1 - margin) {
      top = focus.row - ViewRows() + 1 + margin;
    }
    // At the field's ends the clamp wins over the margin, so the focus can reach the first and
    // last rows.
    top = Clamped(top);
  }
  int left = fieldLeft_;
  if (ScrollsSideways()) {
    // A focus on a side column is in view anyway, but still scrolls the inner columns to that end.
    const int margin = std::min(kFocusColumnMargin, (InnerColumns() - 1) / 2);
    if (focus.column < left + margin) left = focus.column - margin;
    if (focus.column > left + InnerColumns() - 1 - margin) {
      left = focus.column - InnerColumns() + 1 + margin;
    }
    left = ClampedLeft(left);
  }
  if (top == fieldTop_ && left == fieldLeft_) return;
  fieldTop_ = top;
  fieldLeft_ = left;
  Compose();
}

void WindowView::Compose() {
  // -1 marks a window cell that shows nothing; the fill also drops what the previous position
  // left.
  source_.fill(-1);
  const ScreenArea& field = layout_.field;
  const int firstShown = FirstShownRow();
  for (int row = std::max(viewFirst_, 1); row <= viewLast_; ++row) {
    const int screenRow = fieldTop_ + (row - firstShown);
    // Leaves the rows above and below a short, centered field blank.
    if (screenRow < field.row || screenRow >= field.row + field.height) {
      continue;
    }
    for (int column = firstColumn_; column <= windowColumns_; ++column) {
      const int screenColumn = FieldColumn(column);
      // Past the field's right end no later column can show it either.
      if (screenColumn == 0) break;
      const Place window{column, row};
      const Place screen{screenColumn, screenRow};
      if (OnScreen(window, windowRows_) && OnScreen(screen, Screen::kMaxRows)) {
        source_[static_cast<size_t>(Index(window))] =
            static_cast<int16_t>(Index(screen));
      }
    }
  }
  // Pinned areas come after the field, so they replace its cells where they overlap, and a later
  // one replaces an earlier one.
  for (int n = 0; n < layout_.pinnedCount && n < SmallWindowLayout::kMostPinned;
       ++n) {
    const PinnedArea& pinned = layout_.pinned[static_cast<size_t>(n)];
    // Counted from the bottom, windowRow names the area's top row: in 20 rows, 2 is row 19, and an
    // area two rows high fills 19 and 20.
    const int top = pinned.fromBottom ? windowRows_ - pinned.windowRow + 1
                                      : pinned.windowRow;
    for (int dy = 0; dy < pinned.area.height; ++dy) {
      for (int dx = 0; dx < pinned.area.width; ++dx) {
        const Place window{pinned.windowColumn + dx, top + dy};
        const Place screen{pinned.area.column + dx, pinned.area.row + dy};
        if (window.column <= windowColumns_ && OnScreen(window, windowRows_) &&
            OnScreen(screen, Screen::kMaxRows)) {
          source_[static_cast<size_t>(Index(window))] =
              static_cast<int16_t>(Index(screen));
        }
      }
    }
  }
}

std::optional<Place> WindowView::ScreenPlace(Place window) const {
  if (!OnScreen(window, windowRows_) || window.column > windowColumns_) {
    return std::nullopt;
  }
  const int16_t source = source_[static_cast<size_t>(Index(window))];
  if (source < 0) return std::nullopt;
  return Place{source % Screen::kColumns + 1, source / Screen::kColumns + 1};
}

// Searches the map in row order, so a screen cell shown twice, in the field and in a pinned area,
// gives its topmost place. None means that it is scrolled out or left out by the layout.
std::optional<Place> WindowView::WindowPlace(Place screen) const {
  if (!OnScreen(screen, Screen::kMaxRows)) return std::nullopt;
  const int16_t wanted = static_cast<int16_t>(Index(screen));
  const auto end = source_.begin() + windowRows_ * Screen::kColumns;
  const auto found = std::find(source_.begin(), end, wanted);
  if (found == end) return std::nullopt;
  const int index = static_cast<int>(found - source_.begin());
  return Place{index % Screen::kColumns + 1, index / Screen::kColumns + 1};
}

namespace {

// The character of a flowing hint (HintPlace) at a column of one of its
// rows: the words of each paragraph one space apart, a row broken before
// the word that would pass width, each paragraph from a row of its own.
// The hint covers its rows whole, so a row shows nothing of what it stands
// on.
// With rows given, it also counts the rows the hint takes (wantedRow past
// them has it read the whole text).
std::optional<uint8_t> FlowingHintAt(std::string_view text, int width,
                                     int wantedRow, int wantedColumn,
                                     int* rows = nullptr) {
  int row = 0;
  int column = 0;
  bool rowUsed = false;
  // Tells a row that holds words, whose remaining cells are spaces, from a row past the hint's
  // end.
  bool wantedRowUsed = false;
  while (!text.empty()) {
    size_t lineEnd = text.find('\n');
    if (lineEnd == std::string_view::npos) lineEnd = text.size();
    std::string_view line = text.substr(0, lineEnd);
    text.remove_prefix(std::min(text.size(), lineEnd + 1));
    // Only a blank line ends a paragraph; a single line break acts as a space. Several blank lines
    // in a row count once and leave no empty row.
    if (line.find_first_not_of(' ') == std::string_view::npos) {
      // A paragraph ends.
      if (rowUsed) ++row;
      column = 0;
      rowUsed = false;
      continue;
    }
    while (!line.empty()) {
      const size_t wordStart = line.find_first_not_of(' ');
      if (wordStart == std::string_view::npos) break;
      line.remove_prefix(wordStart);
      const std::string_view word = line.substr(0, line.find(' '));
      line.remove_prefix(word.size());
      const int length = static_cast<int>(word.size());
      // At width 10, "hello" and "four" share a row (5 + 1 + 4), while "hello" and "world" need 11
      // and break. A word longer than width gets a row to itself and is cut by HintAt.
      if (rowUsed && column + 1 + length > width) {
        ++row;
        column = 0;
        rowUsed = false;
      }
      if (row == wantedRow) wantedRowUsed = true;
      if (rowUsed) {
        if (row == wantedRow && column == wantedColumn) return ' ';
        ++column;
      }
      if (row == wantedRow && wantedColumn >= column &&
          wantedColumn < column + length) {
        return static_cast<uint8_t>(
            word[static_cast<size_t>(wantedColumn - column)]);
      }
      column += length;
      rowUsed = true;
    }
    if (row > wantedRow) break;
  }
  // After a paragraph's end, row already points past the last used row, so trailing blank lines
  // add nothing.
  if (rows != nullptr) *rows = rowUsed ? row + 1 : row;
  if (wantedRowUsed) return ' ';
  return std::nullopt;
}

// The rows a hint takes: a flowing one's rows at width, another's lines.
int HintRows(std::string_view text, const HintPlace& hint) {
  if (text.empty()) return 0;
  if (hint.flowing) {
    int rows = 0;
    FlowingHintAt(text, hint.width, std::numeric_limits<int>::max(), 0, &rows);
    return rows;
  }
  return static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
}

}  // namespace

// The hint's character at a window cell: a line covers its cells from the
// hint's column to its last character.
std::optional<uint8_t> WindowView::HintAt(const Screen& screen,
                                          Place window) const {
  const HintPlace& hint = layout_.hint;
  const int column = window.column - hint.windowColumn;
  if (hint.width <= 0 || column < 0 || column >= hint.width ||
      window.column > windowColumns_) {
    return std::nullopt;
  }
  std::string_view text = screen.Hint();
  // From the bottom, windowRow names the hint's last row, and the hint grows upward: three rows at
  // windowRow 1 in a window of 20 take rows 18 to 20.
  const int firstRow = hint.fromBottom ? windowRows_ - hint.windowRow + 1 -
                                             (HintRows(text, hint) - 1)
                                       : hint.windowRow;
  if (window.row < firstRow) return std::nullopt;
  if (hint.flowing) {
    return FlowingHintAt(text, hint.width, window.row - firstRow, column);
  }
  for (int line = firstRow; line < window.row; ++line) {
    const size_t end = text.find('\n');
    if (end == std::string_view::npos) return std::nullopt;
    text.remove_prefix(end + 1);
  }
  text = text.substr(0, text.find('\n'));
  // Past the end of a line that does not flow, the picture shows through.
  if (static_cast<size_t>(column) >= text.size()) return std::nullopt;
  return static_cast<uint8_t>(text[static_cast<size_t>(column)]);
}

Cell WindowView::At(const Screen& screen, Place window) const {
  if (const std::optional<uint8_t> hinted = HintAt(screen, window)) {
    return Cell{*hinted, screen.HintAttr()};
  }
  const std::optional<Place> place = ScreenPlace(window);
  if (!place) return Cell{};
  const Cell& shown = screen.At(place->column, place->row);
  const ScreenArea& field = layout_.field;
  // The scroll marks replace only the glyph on the field's side columns and keep the color of the
  // cell beneath.
  const bool leftSide = InField(*place) && place->column == field.column;
  const bool rightSide =
      InField(*place) && place->column == field.column + field.width - 1;
  if (!leftSide && !rightSide) return shown;
  if (window.row == viewFirst_ && MoreAbove()) {
    return Cell{kMoreAboveGlyph, shown.attr};
  }
  if (window.row == viewLast_ && MoreBelow()) {
    return Cell{kMoreBelowGlyph, shown.attr};
  }
  // The marks for up and down are tested first, so they win where a very low view puts its middle
  // on its first or last row.
  const int middle = (FirstShownRow() + LastShownRow()) / 2;
  if (window.row == middle && leftSide && MoreLeft()) {
    return Cell{kMoreLeftGlyph, shown.attr};
  }
  if (window.row == middle && rightSide && MoreRight()) {
    return Cell{kMoreRightGlyph, shown.attr};
  }
  return shown;
}

}  // namespace kit
