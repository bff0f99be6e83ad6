/*
 * Writes a game straight into the shared state from a list of bombs, so ShowBoard, which draws
 * from that state, has to come after SetUpBoard.
 */
#include "mines_test_support.h"

#include "mines_play.h"

namespace mines::testing {

void SetUpBoard(const CellList& bombs, uint16_t defusers, uint16_t columns,
                uint16_t rows) {
  ResetState();
  game.columns = columns;
  game.rows = rows;
  // Centres the board: 14 rows give (50 - 14) / 2 = 18.
  game.boardTop = static_cast<uint16_t>((50 - rows) / 2);
  game.boardLeft = static_cast<uint16_t>(53 - columns / 2);
  game.colours = kDark;
  for (const auto& [column, row] : bombs) {
    SetCellCode(column, row, kBombCode);
  }
  CountNeighbours();
  game.bombTotal = static_cast<uint16_t>(bombs.size());
  game.defusersTotal = defusers;
  game.defusersLeft = defusers;
  game.running = true;
}

void ShowBoard() {
  kit::SetScreenMode(50);
  kit::SetStatusColor(game.colours.statusColour);
  DrawHiddenBoard();
}

}  // namespace mines::testing
