#include "small_window_layout.h"

#include "screen_places.h"

namespace chase {

// The panel's boxes side by side in three rows: supplies, petrol and coffee
// with their warnings, then the kop count, the skill with its name, and the
// city's name. F3's values stand at the status row's end, which no status
// text reaches. The title and the key help, which the manual lists, give
// way; the hint of the keys that start and quit stands left of the city
// below the panel.
kit::SmallWindowLayout SmallWindowLayout(int) {
  kit::SmallWindowLayout layout;
  layout.pinned = {{
      {place::Supplies, 1, 1},
      {place::Petrol, 13, 1},
      {place::Coffee, 34, 1},
      {place::KopCount, 55, 1},
      {place::SkillNumber, 55, 2},
      {place::SkillName, 67, 2},
      {place::CityName, 55, 3},
      {{1, place::SpeechRow.row, kit::kColumns, 2}, 1, 2, true},
      {place::NeighbourCodes, kit::kColumns - place::NeighbourCodes.width + 1,
       1, true},
  }};
  layout.pinnedCount = 9;
  layout.rowsAbove = 3;
  layout.rowsBelow = 2;
  layout.field = place::CityFrame;
  layout.hint = {1, 5, place::CityFrame.column - 1};
  return layout;
}

}  // namespace chase
