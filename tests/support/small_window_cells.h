// What a small window leaves out of a program's 50-row screen: the check
// that every panel a layout pins shows whole, whatever the drawing code
// writes there.
#pragma once

#include <initializer_list>
#include <ostream>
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
