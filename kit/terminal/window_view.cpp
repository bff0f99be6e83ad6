/*
 * Works out which screen cell each cell of a window shows and what is drawn there. Compose fills
 * source_, the map from window cells to screen cells, out of the layout and the field's top row;
 * the constructor runs it, and Follow runs it again when the top row moves. ScreenPlace reads the
 * map forwards, WindowPlace searches it backwards, and At lays the hint and the scroll marks over
 * what it gives.
 */
#include "window_view.h"

#include <algorithm>

namespace kit {

namespace {

// Counts cells from 0, row by row: with 80 columns, column 1 of row 2 is 80. ScreenPlace and
// WindowPlace undo this with the remainder and the quotient.
constexpr int Index(Place place) {
  return (place.row - 1) * Screen::kColumns + (place.column - 1);
}

bool OnScreen(Place place, int rows) {
  return place.column >= 1 && place.column <= Screen::kColumns &&
         place.row >= 1 && place.row <= rows;
}

}  // namespace

WindowView::WindowView()
    : WindowView(SmallWindowLayout{.field = {1, 1, Screen::kColumns,
                                             Screen::kMaxRows}},
                 Screen::kMaxRows, 1) {}

// The members are set in the order the class declares them, and each needs those before it:
// Clamped reads the layout and both view rows, so fieldTop_ has to come last.
WindowView::WindowView(const SmallWindowLayout& layout, int windowRows,
                       int fieldTop)
    : layout_(layout),
      windowRows_(std::clamp(windowRows, 1, Screen::kMaxRows)),
      viewFirst_(layout.rowsAbove + 1),
      viewLast_(windowRows_ - layout.rowsBelow),
      fieldTop_(Clamped(fieldTop)) {
  Compose();
}

bool WindowView::Scrolls() const { return layout_.field.height > ViewRows(); }

bool WindowView::MoreAbove() const {
  return Scrolls() && fieldTop_ > layout_.field.row;
}

bool WindowView::MoreBelow() const {
  return Scrolls() &&
         fieldTop_ + ViewRows() < layout_.field.row + layout_.field.height;
}

// The last top row allowed puts the field's last row at the bottom of the view: a field of 40 rows
// from row 3, seen through 15, stops at 3 + 40 - 15 = 28 and shows rows 28 to 42.
int WindowView::Clamped(int fieldTop) const {
  if (!Scrolls()) return layout_.field.row;
  return std::clamp(fieldTop, layout_.field.row,
                    layout_.field.row + layout_.field.height - ViewRows());
}

bool WindowView::InField(Place screen) const {
  return Contains(layout_.field, screen);
}

void WindowView::Follow(Place focus) {
  if (!Scrolls() || !InField(focus)) return;
  // A low view gets a smaller margin, 2 in 5 rows, so that a row is left between the two margins
  // and the tests below cannot both hold.
  const int margin = std::min(kFocusMargin, (ViewRows() - 1) / 2);
  int top = fieldTop_;
  if (focus.row < top + margin) top = focus.row - margin;
  // With 15 rows from top row 10, a focus on row 22 is past 21, so the top becomes 11 and rows 23
  // to 25 stay in view below it.
  if (focus.row > top + ViewRows() - 1 - margin) {
    top = focus.row - ViewRows() + 1 + margin;
  }
  top = Clamped(top);
  if (top == fieldTop_) return;
  fieldTop_ = top;
  Compose();
}

void WindowView::Compose() {
  source_.fill(-1);
  const ScreenArea& field = layout_.field;
  // A field shorter than its rows stands in their middle.
  const int firstShown =
      Scrolls() ? viewFirst_ : viewFirst_ + (ViewRows() - field.height) / 2;
  for (int row = std::max(viewFirst_, 1); row <= viewLast_; ++row) {
    // A field of 10 rows in window rows 3 to 17 starts at row 5; rows 3 and 4 fall before the
    // field, rows 15 to 17 after it, and all five stay blank.
    const int screenRow = fieldTop_ + (row - firstShown);
    if (screenRow < field.row || screenRow >= field.row + field.height) {
      continue;
    }
    for (int column = field.column; column < field.column + field.width;
         ++column) {
      const Place window{column, row};
      const Place screen{column, screenRow};
      if (OnScreen(window, windowRows_) && OnScreen(screen, Screen::kMaxRows)) {
        source_[static_cast<size_t>(Index(window))] =
            static_cast<int16_t>(Index(screen));
      }
    }
  }
  // Pinned areas come after the field, so where they overlap it, or an earlier pinned area, the
  // later one shows.
  for (int n = 0; n < layout_.pinnedCount && n < SmallWindowLayout::kMostPinned;
       ++n) {
    const PinnedArea& pinned = layout_.pinned[static_cast<size_t>(n)];
    // Counted from the bottom, 1 is the window's last row; the area still runs downwards from
    // there.
    const int top = pinned.fromBottom ? windowRows_ - pinned.windowRow + 1
                                      : pinned.windowRow;
    for (int dy = 0; dy < pinned.area.height; ++dy) {
      for (int dx = 0; dx < pinned.area.width; ++dx) {
        const Place window{pinned.windowColumn + dx, top + dy};
        const Place screen{pinned.area.column + dx, pinned.area.row + dy};
        if (OnScreen(window, windowRows_) &&
            OnScreen(screen, Screen::kMaxRows)) {
          source_[static_cast<size_t>(Index(window))] =
              static_cast<int16_t>(Index(screen));
        }
      }
    }
  }
}

std::optional<Place> WindowView::ScreenPlace(Place window) const {
  if (!OnScreen(window, windowRows_)) return std::nullopt;
  const int16_t source = source_[static_cast<size_t>(Index(window))];
  if (source < 0) return std::nullopt;
  return Place{source % Screen::kColumns + 1, source / Screen::kColumns + 1};
}

// Searches in reading order, so a screen cell shown twice gives its first place. A field cell
// covered by a pinned area counts as out of view unless it also shows elsewhere.
std::optional<Place> WindowView::WindowPlace(Place screen) const {
  if (!OnScreen(screen, Screen::kMaxRows)) return std::nullopt;
  const int16_t wanted = static_cast<int16_t>(Index(screen));
  const auto end = source_.begin() + windowRows_ * Screen::kColumns;
  const auto found = std::find(source_.begin(), end, wanted);
  if (found == end) return std::nullopt;
  const int index = static_cast<int>(found - source_.begin());
  return Place{index % Screen::kColumns + 1, index / Screen::kColumns + 1};
}

// The hint's character at a window cell: a line covers its cells from the
// hint's column to its last character.
std::optional<uint8_t> WindowView::HintAt(const Screen& screen,
                                          Place window) const {
  const HintPlace& hint = layout_.hint;
  const int column = window.column - hint.windowColumn;
  if (hint.width <= 0 || column < 0 || column >= hint.width ||
      window.row < hint.windowRow) {
    return std::nullopt;
  }
  std::string_view text = screen.Hint();
  for (int line = hint.windowRow; line < window.row; ++line) {
    const size_t end = text.find('\n');
    if (end == std::string_view::npos) return std::nullopt;
    text.remove_prefix(end + 1);
  }
  text = text.substr(0, text.find('\n'));
  // Past the end of a short line there is no hint, and At shows the screen's cell instead.
  if (static_cast<size_t>(column) >= text.size()) return std::nullopt;
  return static_cast<uint8_t>(text[static_cast<size_t>(column)]);
}

// The hint goes over everything, blanks included, but is not in the map: ScreenPlace still gives
// the cell beneath it.
Cell WindowView::At(const Screen& screen, Place window) const {
  if (const std::optional<uint8_t> hinted = HintAt(screen, window)) {
    return Cell{*hinted, screen.HintAttr()};
  }
  const std::optional<Place> place = ScreenPlace(window);
  if (!place) return Cell{};
  const ScreenArea& field = layout_.field;
  const bool edge =
      InField(*place) && (place->column == field.column ||
                          place->column == field.column + field.width - 1);
  const Cell& shown = screen.At(place->column, place->row);
  // Only the glyph is replaced; the mark keeps the colors of the cell it covers.
  if (edge && window.row == viewFirst_ && MoreAbove()) {
    return Cell{kMoreAboveGlyph, shown.attr};
  }
  if (edge && window.row == viewLast_ && MoreBelow()) {
    return Cell{kMoreBelowGlyph, shown.attr};
  }
  return shown;
}

}  // namespace kit
