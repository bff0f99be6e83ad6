#include "small_window_layout.h"

#include "chase_state.h"

namespace chase {

// The panel's boxes side by side in three rows: supplies, petrol and coffee
// with their warnings, then the kop count, the skill with its name, and the
// city's name. The title and the key help, which the manual lists, give
// way.
kit::SmallWindowLayout SmallWindowLayout(int) {
  kit::SmallWindowLayout layout;
  layout.pinned = {{
      {{1, 6, 11, 3}, 1, 1},         // supplies
      {{1, 9, 20, 3}, 13, 1},        // petrol and its warning
      {{1, 12, 20, 3}, 34, 1},       // coffee and its warning
      {{1, 16, 17, 1}, 55, 1},       // kops chasin u
      {{1, 18, 11, 1}, 55, 2},       // skill: (nn)
      {{8, 19, 12, 1}, 67, 2},       // the skill's name
      {{25, 46, 20, 1}, 55, 3},      // the city's name
      {{1, 49, 80, 2}, 1, 2, true},  // the speech and status rows
  }};
  layout.pinnedCount = 8;
  layout.rowsAbove = 3;
  layout.rowsBelow = 2;
  layout.field = {kScreenColumnOffset, kScreenRowOffset, kCityColumns + 2,
                  kCityRows + 2};
  return layout;
}

}  // namespace chase
