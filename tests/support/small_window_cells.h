// What a small window leaves out of a program's 50-row screen: the check
// that every panel a layout pins shows whole, whatever the drawing code
// writes there.
#pragma once

#include <algorithm>
#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

#include "console_kit.h"
#include "virtual_console.h"
#include "window_view.h"

namespace kit {
inline void PrintTo(const Place& place, std::ostream* out) {
  *out << "(" << place.column << ", " << place.row << ")";
}
}  // namespace kit

namespace small_window {

// The view of a window of windowRows rows as it opens: the field from its
// top, then following the focus.
inline kit::WindowView Opened(const kit::SmallWindowLayout& layout,
                              int windowRows, kit::Place focus) {
  kit::WindowView view(layout, windowRows, layout.field.row);
  view.Follow(focus);
  return view;
}

// The same for a window of windowColumns by windowRows.
inline kit::WindowView Opened(const kit::SmallWindowLayout& layout,
                              int windowColumns, int windowRows,
                              kit::Place focus) {
  kit::WindowView view(layout, windowColumns, windowRows,
                       {layout.field.column + 1, layout.field.row});
  view.Follow(focus);
  return view;
}

// Where a layout puts things in a window of windowColumns by windowRows
// that it should not: a pinned area or the field's rows reaching past the
// window, or two of them on the same window cell (the later would hide
// the earlier); and areas pinned past what a layout holds, which it left
// out. Empty when there is nothing of the kind.
inline std::string Misplaced(const kit::SmallWindowLayout& layout,
                             int windowColumns, int windowRows) {
  struct Box {
    std::string name;
    int left, top, right, bottom;
  };
  std::vector<Box> boxes;
  const int fieldColumn = layout.fieldWindowColumn > 0
                              ? layout.fieldWindowColumn
                              : layout.field.column;
  boxes.push_back(
      {"the field", fieldColumn, layout.rowsAbove + 1,
       std::min(windowColumns, fieldColumn + layout.field.width - 1),
       windowRows - layout.rowsBelow});
  for (int n = 0; n < layout.pinnedCount; ++n) {
    const kit::PinnedArea& pinned = layout.pinned[static_cast<size_t>(n)];
    const int top = pinned.fromBottom ? windowRows - pinned.windowRow + 1
                                      : pinned.windowRow;
    boxes.push_back({"pinned area " + std::to_string(n), pinned.windowColumn,
                     top, pinned.windowColumn + pinned.area.width - 1,
                     top + pinned.area.height - 1});
  }
  std::string problems;
  if (layout.pinsLeftOut > 0) {
    problems += std::to_string(layout.pinsLeftOut) +
                " pinned areas left out, past the " +
                std::to_string(kit::SmallWindowLayout::kMostPinned) +
                " a layout holds\n";
  }
  for (size_t a = 0; a < boxes.size(); ++a) {
    const Box& box = boxes[a];
    if (box.left < 1 || box.top < 1 || box.right > windowColumns ||
        box.bottom > windowRows) {
      problems += box.name + " reaches past the window\n";
    }
    for (size_t b = a + 1; b < boxes.size(); ++b) {
      const Box& other = boxes[b];
      if (box.left <= other.right && other.left <= box.right &&
          box.top <= other.bottom && other.top <= box.bottom) {
        problems += box.name + " meets " + other.name + "\n";
      }
    }
  }
  return problems;
}

// The non-blank cells of the console's screen that the view shows nowhere,
// leaving out the field (which scrolls) and the areas meant to give way.
inline std::vector<kit::Place> LeftOut(
    const kit::VirtualConsole& console, const kit::SmallWindowLayout& layout,
    const kit::WindowView& view,
    std::initializer_list<kit::ScreenArea> givingWay) {
  std::vector<kit::Place> missing;
  for (int row = 1; row <= console.Rows(); ++row) {
    for (int column = 1; column <= kit::kColumns; ++column) {
      const kit::Place cell{column, row};
      const uint8_t character = console.CharAt(column, row);
      if (character == ' ' || character == 0) continue;
      if (kit::Contains(layout.field, cell)) continue;
      bool givesWay = false;
      for (const kit::ScreenArea& area : givingWay) {
        givesWay = givesWay || kit::Contains(area, cell);
      }
      if (!givesWay && !view.WindowPlace(cell)) missing.push_back(cell);
    }
  }
  return missing;
}

}  // namespace small_window
