/*
 * Holds the one game record and maps board cells, counted from 1, to grid codes and screen
 * positions.
 */
#include "mines_state.h"

namespace mines {

MineGame game;

void ResetState() { game = MineGame{}; }

uint16_t CellCode(int column, int row) {
  return kit::GetCell(game.grid, column, row);
}

void SetCellCode(int column, int row, uint16_t code) {
  kit::SetCell(game.grid, column, row, code);
}

void MoveToCell(int column, int row) {
  // With boardLeft 46, column 1 lands on screen column 46.
  kit::MoveCursor(game.boardLeft + column - 1, game.boardTop + row - 1);
}

void MoveToCursorCell() {
  MoveToCell(game.cursorColumn + 1, game.cursorRow + 1);
}

}  // namespace mines
