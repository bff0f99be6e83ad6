#include "mines_board.h"
#include "mines_play.h"

namespace mines {

// The counters show the new game's values from the next turn of the key
// loop on.
void StartNewGame() {
  TakeKeyHintAway();
  SetSkillCounts();
  ClearBoardArea();
  DistributeBombs();
  DrawHiddenBoard();
  game.defusersLeft = game.defusersTotal;
  game.running = true;
  game.cursorColumn = 0;
  game.cursorRow = 0;
  MoveToCursorCell();
}

}  // namespace mines
