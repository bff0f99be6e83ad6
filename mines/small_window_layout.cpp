#include "mines_play.h"
#include "mines_state.h"
#include "screen_places.h"

namespace mines {

// When the frame and the side column fit above the status row, they show
// as on the full screen. Otherwise the three counters share the window's
// first row, the frame scrolls below them, and the titles and key help,
// which the manual lists, give way to the hint of the keys that start and
// quit, left of the frame.
kit::SmallWindowLayout SmallWindowLayout(int windowRows) {
  const kit::ScreenArea frame = place::Frame();
  kit::SmallWindowLayout layout;
  layout.pinned[0] = {place::StatusRow, 1, 1, true};
  layout.rowsBelow = 1;
  if (frame.height <= windowRows - 1) {
    layout.pinnedCount = 1;
    layout.field = {1, frame.row, kit::kColumns, frame.height};
    return layout;
  }
  layout.pinned[1] = {place::BombCounter(), 1, 1};
  layout.pinned[2] = {place::DefuserCounter(), 23, 1};
  layout.pinned[3] = {place::SkillLine(), 45, 1};
  layout.pinnedCount = 4;
  layout.rowsAbove = 1;
  layout.field = frame;
  layout.hint = {1, 3, frame.column - 1};
  return layout;
}

}  // namespace mines
