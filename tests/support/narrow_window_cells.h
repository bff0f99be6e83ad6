// What a window narrower than the screen shows, cell by cell: the
// window's picture for a failure message, and the cells that differ from
// the screen cells the view says they show.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "console_kit.h"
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

}  // namespace narrow_window
