#include "mines_play.h"
#include "mines_state.h"

namespace mines {

namespace {

constexpr int kSideWidth = 26;     // the skill line, the widest side text
constexpr int kCounterWidth = 19;  // "total bombs  : " and four digits
constexpr kit::ScreenArea kStatusRow{1, 50, 80, 1};

}  // namespace

// When the frame and the side column fit above the status row, they show
// as on the full screen. Otherwise the three counters share the window's
// first row, the frame scrolls below them, and the titles and key help,
// which the manual lists, give way.
kit::SmallWindowLayout SmallWindowLayout(int windowRows) {
  const int frameTop = game.boardTop - 1;
  const int frameHeight = game.rows + 2;
  kit::SmallWindowLayout layout;
  layout.pinned[0] = {kStatusRow, 1, 1, true};
  layout.rowsBelow = 1;
  if (frameHeight <= windowRows - 1) {
    layout.pinnedCount = 1;
    layout.field = {1, frameTop, 80, frameHeight};
    return layout;
  }
  layout.pinned[1] = {{1, game.boardTop + 2, kCounterWidth, 1}, 1, 1};
  layout.pinned[2] = {{1, game.boardTop + 4, kCounterWidth, 1}, 23, 1};
  layout.pinned[3] = {{1, game.boardTop + 6, kSideWidth, 1}, 45, 1};
  layout.pinnedCount = 4;
  layout.rowsAbove = 1;
  layout.field = {game.boardLeft - 1, frameTop, game.columns + 2, frameHeight};
  return layout;
}

}  // namespace mines
