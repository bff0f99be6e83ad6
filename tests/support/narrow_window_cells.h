// What a window narrower than the screen shows, cell by cell: the
// window's picture for a failure message, the cells that differ from the
// screen cells the view says they show, and the layouts of every narrow
// width.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "console_kit.h"
#include "small_window_cells.h"
#include "virtual_console.h"
#include "window_view.h"

namespace narrow_window {

struct Size {
  int columns;
  int rows;
};

inline bool IsArrow(uint8_t character) {
  return character == kit::kMoreAboveGlyph ||
         character == kit::kMoreBelowGlyph ||
         character == kit::kMoreLeftGlyph || character == kit::kMoreRightGlyph;
}

// The window's rows, each behind a bar so that trailing blanks show.
inline std::string Picture(const kit::VirtualConsole& console, Size size) {
  std::string text;
  for (const std::string& row : console.WindowRows(size.columns, size.rows)) {
    text += "|" + row + "\n";
  }
  return text;
}

// The window's cells that differ from the screen cells the view says they
// show (an arrow on the scrolling frame's sides excepted), or that show
// something where the view shows nothing. Empty when all match.
inline std::string Differences(const kit::VirtualConsole& console,
                               const kit::WindowView& view, Size size,
                               const kit::ScreenArea& frame) {
  const std::vector<std::string> rows =
      console.WindowRows(size.columns, size.rows);
  std::string diff;
  for (int row = 1; row <= size.rows; ++row) {
    const std::string& text = rows[static_cast<size_t>(row - 1)];
    for (int column = 1; column <= size.columns; ++column) {
      const size_t at = static_cast<size_t>(column - 1);
      const uint8_t shown =
          at < text.size() ? static_cast<uint8_t>(text[at]) : ' ';
      const std::optional<kit::Place> place = view.ScreenPlace({column, row});
      uint8_t wanted = ' ';
      if (place) {
        wanted = console.CharAt(place->column, place->row);
        if (wanted == 0) wanted = ' ';
        const bool side = place->column == frame.column ||
                          place->column == frame.column + frame.width - 1;
        if (side && IsArrow(shown)) continue;
      }
      if (shown != wanted && diff.size() < 400) {
        diff += "(" + std::to_string(column) + "," + std::to_string(row) +
                ") shows " + std::to_string(shown) + ", not " +
                std::to_string(wanted) + "\n";
      }
    }
  }
  return diff;
}

// Every width from 40 to 79 at a few heights, 20 to 50 rows: nothing of
// the layout layoutFor gives meets anything else of it or reaches past the
// window, and the view as it opens on focus shows the focus; then check
// is given the window's size in words, its columns, the layout and the
// view, for what a game asks of them besides.
template <typename LayoutFor, typename Check>
void ForEveryNarrowWidth(LayoutFor layoutFor, kit::Place focus, Check check) {
  for (int columns = 40; columns < 80; ++columns) {
    for (const int rows : {20, 24, 30, 49, 50}) {
      const std::string where =
          std::to_string(columns) + " by " + std::to_string(rows);
      const kit::SmallWindowLayout layout = layoutFor(columns, rows);
      EXPECT_EQ(small_window::Misplaced(layout, columns, rows), "") << where;
      const kit::WindowView view =
          small_window::Opened(layout, columns, rows, focus);
      EXPECT_TRUE(view.WindowPlace(focus).has_value()) << where;
      check(where, columns, layout, view);
    }
  }
}

}  // namespace narrow_window
