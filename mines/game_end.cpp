/*
 * Tests for a win and shows the bombs when a game ends. The test reads the grid's codes, while the
 * redraw changes only the screen.
 */
#include "mines_board.h"

namespace mines {

// Only marked bombs count, so spare defusers may sit on wrong cells.
void CheckWin() {
  // Defusers in use equal the marks on the board, so fewer than bombTotal cannot cover every bomb.
  if (game.defusersTotal - game.defusersLeft < game.bombTotal) return;
  int markedBombs = 0;
  for (int column = 1; column <= game.columns; ++column) {
    for (int row = 1; row <= game.rows; ++row) {
      // A marked bomb is 100 + 400 = 500; a wrongly marked cell is at most 408.
      if (CellCode(column, row) == kBombCode + kMarkedCode) ++markedBombs;
    }
  }
  if (markedBombs != game.bombTotal) return;
  game.running = false;
  ShowAllBombs();
  kit::ShowStatus(">> you win!  game over.");
}

void ShowAllBombs() {
  for (int column = 1; column <= game.columns; ++column) {
    for (int row = 1; row <= game.rows; ++row) {
      const uint16_t code = CellCode(column, row);
      if (code == kBombCode) {
        MoveToCell(column, row);
        kit::SetColor(static_cast<uint8_t>(game.colours.bombColour + kBlink));
        kit::WriteChar(kBombGlyph);
      } else if (code == kBombCode + kMarkedCode) {
        MoveToCell(column, row);
        kit::SetColor(static_cast<uint8_t>(game.colours.markColour + kBlink));
        kit::WriteChar(kMarkGlyph);
      }
    }
  }
}

}  // namespace mines
