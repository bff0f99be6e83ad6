// A small-window layout for the kit's tests: a field of 40 rows (rows 3 to
// 42, columns 30 to 50), one pinned counter row on top (row 5, columns 1 to
// 12) and the status row at the bottom: 22 rows of view in a window of 24.
#pragma once

#include "console_kit.h"

namespace kit_test {

inline kit::SmallWindowLayout TallField(int /*windowRows*/ = 24) {
  kit::SmallWindowLayout layout;
  layout.Pin({1, 5, 12, 1}, 1, 1);
  layout.Pin({1, 50, 80, 1}, 1, 1, true);
  layout.rowsAbove = 1;
  layout.rowsBelow = 1;
  layout.field = {30, 3, 21, 40};
  return layout;
}

// The same as a program's layout, for a window of any size.
inline kit::SmallWindowLayout TallFieldLayout(int /*windowColumns*/,
                                              int windowRows) {
  return TallField(windowRows);
}

}  // namespace kit_test
