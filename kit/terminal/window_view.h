// What a window of at least 40 by 20 but smaller than 80 by 50 shows of the
// 50-row screen, after the program's SmallWindowLayout: the pinned areas at
// their places, and the field in the rows between them, scrolled up and
// down and sideways so that the focus stays in view. Every window cell
// shows one whole screen cell or none, so the view never cuts a cell. A
// pure computation: it reads the screen and writes nothing.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "console_kit.h"
#include "screen.h"

namespace kit {

// A cell's position, (column, row) from 1.
struct Place {
  int column = 0;
  int row = 0;
  friend bool operator==(const Place&, const Place&) = default;
};

// The fewest rows of a window that shows a program's small-window layout:
// fewer than the 24 that terminals open with, so that an 80 by 24 window
// under a multiplexer's status line or caption (23 rows or fewer) plays.
inline constexpr int kSmallestWindowRows = 20;
// The fewest columns: a split pane of a phone's screen held upright.
inline constexpr int kSmallestWindowColumns = 40;

// The rows of field the view keeps around the focus, above and below it,
// where the field goes on that far.
inline constexpr int kFocusMargin = 3;
// The columns of field kept left and right of the focus: a cell is about
// half as wide as it is tall, so this is about as far as the rows' margin.
inline constexpr int kFocusColumnMargin = 6;

// Shown on the field's first and last columns (a frame's sides) where it
// goes on above or below the view: in the view's first and last rows; and
// where it goes on left or right of it: in the middle row of the field's
// rows, on the side it goes on.
inline constexpr uint8_t kMoreAboveGlyph = 0x18;  // an arrow up
inline constexpr uint8_t kMoreBelowGlyph = 0x19;  // an arrow down
inline constexpr uint8_t kMoreRightGlyph = 0x1A;  // an arrow right
inline constexpr uint8_t kMoreLeftGlyph = 0x1B;   // an arrow left

inline bool Contains(const ScreenArea& area, Place place) {
  return place.column >= area.column &&
         place.column < area.column + area.width && place.row >= area.row &&
         place.row < area.row + area.height;
}

class WindowView {
 public:
  // The whole screen, each cell at its own place, as a window of 80 by 50
  // or more shows it.
  WindowView();
  // The view of a window of windowColumns by windowRows (at most 80 by
  // 50) whose field shows the screen row fieldTop in its first row and,
  // when it scrolls sideways, the screen column fieldLeft in the first
  // column after its left side; or the nearest that keep the view inside
  // the field.
  WindowView(const SmallWindowLayout& layout, int windowColumns, int windowRows,
             Place fieldCorner);
  // The same for a window of 80 columns.
  WindowView(const SmallWindowLayout& layout, int windowRows, int fieldTop);

  // Scrolls the field so that a focus inside it keeps kFocusMargin rows
  // and kFocusColumnMargin columns of field around it in view; it moves
  // only when the focus comes that close to the view's edge. A focus
  // outside the field changes nothing.
  void Follow(Place focus);

  int WindowColumns() const { return windowColumns_; }
  int WindowRows() const { return windowRows_; }
  // The window rows given to the field, first and last.
  int ViewFirstRow() const { return viewFirst_; }
  int ViewLastRow() const { return viewLast_; }
  // The screen row in the view's first row.
  int FieldTop() const { return fieldTop_; }
  // The screen column after the field's left side, when it scrolls
  // sideways; its first column otherwise.
  int FieldLeft() const { return fieldLeft_; }
  Place FieldCorner() const { return {fieldLeft_, fieldTop_}; }
  // The field scrolls: it is taller than its rows of the window.
  bool Scrolls() const;
  // The field scrolls sideways: it is wider than its columns of the window.
  bool ScrollsSideways() const;
  bool MoreAbove() const;
  bool MoreBelow() const;
  bool MoreLeft() const;
  bool MoreRight() const;

  // The screen cell a window cell shows; nothing for a blank one.
  std::optional<Place> ScreenPlace(Place window) const;
  // The window cell that shows a screen cell, if it is in view.
  std::optional<Place> WindowPlace(Place screen) const;
  // The window cell as composed: the program's hint, the screen's cell, a
  // mark where the field goes on out of view, or a blank.
  Cell At(const Screen& screen, Place window) const;

 private:
  void Compose();
  std::optional<uint8_t> HintAt(const Screen& screen, Place window) const;
  int ViewRows() const { return viewLast_ - viewFirst_ + 1; }
  // The window columns given to the field, and of them those that scroll
  // sideways (all but its sides).
  int ViewColumns() const { return windowColumns_ - firstColumn_ + 1; }
  int InnerColumns() const { return ViewColumns() - 2; }
  int Clamped(int fieldTop) const;
  int ClampedLeft(int fieldLeft) const;
  bool InField(Place screen) const;
  // The screen column a window column shows of the field's rows; 0: none.
  int FieldColumn(int windowColumn) const;
  // The window rows that show the field, first and last.
  int FirstShownRow() const;
  int LastShownRow() const;

  SmallWindowLayout layout_;
  int windowColumns_;
  int windowRows_;
  int viewFirst_;
  int viewLast_;
  // The window column of the field's first column.
  int firstColumn_;
  int fieldTop_;
  int fieldLeft_;
  // Per window cell, the index of the screen cell it shows, or -1.
  std::array<int16_t, Screen::kColumns * Screen::kMaxRows> source_{};
};

}  // namespace kit
