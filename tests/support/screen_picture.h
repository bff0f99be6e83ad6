// A screen as picture strings: one string per row, each cell's glyph as its
// UTF-8 character, so that a test compares a screen with rows that read as
// the player sees them.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "glyphs.h"
#include "virtual_console.h"

namespace screen_picture {

// Columns left to right of the rows top to bottom, trailing blanks cut.
inline std::vector<std::string> Rows(const kit::VirtualConsole& console,
                                     int left, int top, int right, int bottom) {
  std::vector<std::string> rows;
  for (int row = top; row <= bottom; ++row) {
    std::string text;
    for (int column = left; column <= right; ++column) {
      text += kit::GlyphUtf8(console.CharAt(column, row));
    }
    text.erase(text.find_last_not_of(' ') + 1);
    rows.push_back(text);
  }
  return rows;
}

// Row by row, so a failure names the screen row that differs.
inline void ExpectRows(const std::vector<std::string>& shown,
                       const std::vector<std::string>& expected, int firstRow) {
  ASSERT_EQ(shown.size(), expected.size());
  for (size_t i = 0; i < shown.size(); ++i) {
    EXPECT_EQ(shown[i], expected[i])
        << "row " << firstRow + static_cast<int>(i);
  }
}

}  // namespace screen_picture
