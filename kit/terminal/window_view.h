// What a window of at least 80 by 20 but fewer than 50 rows shows of the
// 50-row screen, after the program's SmallWindowLayout: the pinned areas at
// their places, and the field in the rows between them, scrolled so that
// the focus stays in view. A pure computation: it reads the screen and
// writes nothing.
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

// The rows of field the view keeps around the focus, above and below it,
// where the field goes on that far.
inline constexpr int kFocusMargin = 3;

// Shown on the field's first and last columns where it goes on above or
// below the view.
inline constexpr uint8_t kMoreAboveGlyph = 0x18;  // an arrow up
inline constexpr uint8_t kMoreBelowGlyph = 0x19;  // an arrow down

inline bool Contains(const ScreenArea& area, Place place) {
  return place.column >= area.column &&
         place.column < area.column + area.width && place.row >= area.row &&
         place.row < area.row + area.height;
}

class WindowView {
 public:
  // The whole screen, each cell at its own place, as a window of 50 rows
  // or more shows it.
  WindowView();
  // The view of a window of windowRows rows (20 to 49) whose field shows
  // the screen row fieldTop in its first row, or the nearest row that
  // keeps the view inside the field.
  WindowView(const SmallWindowLayout& layout, int windowRows, int fieldTop);

  // Scrolls the field so that a focus inside it keeps kFocusMargin rows of
  // field above and below in view; it moves only when the focus comes that
  // close to the view's edge. A focus outside the field changes nothing.
  void Follow(Place focus);

  int WindowRows() const { return windowRows_; }
  // The window rows given to the field, first and last.
  int ViewFirstRow() const { return viewFirst_; }
  int ViewLastRow() const { return viewLast_; }
  // The screen row in the view's first row.
  int FieldTop() const { return fieldTop_; }
  // The field scrolls: it is taller than its rows of the window.
  bool Scrolls() const;
  bool MoreAbove() const;
  bool MoreBelow() const;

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
  int Clamped(int fieldTop) const;
  bool InField(Place screen) const;

  SmallWindowLayout layout_;
  int windowRows_;
  int viewFirst_;
  int viewLast_;
  int fieldTop_;
  // Per window cell, the index of the screen cell it shows, or -1.
  std::array<int16_t, Screen::kColumns * Screen::kMaxRows> source_{};
};

}  // namespace kit
