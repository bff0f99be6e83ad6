#include <array>

#include "mines_board.h"

namespace mines {

namespace {

// The order in which an empty cell opens its neighbours: the column to the
// left top to bottom, then above and below, then the column to the right.
constexpr std::array<std::array<int, 2>, 8> kNeighbourOrder{{
    {-1, -1},
    {-1, 0},
    {-1, 1},
    {0, -1},
    {0, 1},
    {1, -1},
    {1, 0},
    {1, 1},
}};

void LoseGame() {
  ShowAllBombs();
  kit::ShowStatus(">> you lose.  game over.");
  game.running = false;
  MoveToCursorCell();
}

// Reveals the one cell and tells whether it was empty, so that its
// neighbours open next.
bool RevealOne(int column, int row) {
  MoveToCell(column, row);
  const uint16_t code = CellCode(column, row);
  if (code >= kRevealedCode) return false;
  if (code == kBombCode) {
    LoseGame();
    return false;
  }
  if (code == 0) {
    kit::WriteChar(' ');
  } else {
    kit::SetColor(game.colours.digitColour);
    kit::WriteChar(static_cast<uint8_t>('0' + code));
  }
  SetCellCode(column, row, static_cast<uint16_t>(code + kRevealedCode));
  return code == 0;
}

bool OnBoard(int column, int row) {
  return column >= 1 && column <= game.columns && row >= 1 && row <= game.rows;
}

}  // namespace

// The flood opens the neighbours of every empty cell it reaches, each
// neighbour's own flood finished before the next neighbour. It keeps the
// empty cells still being worked on in a table rather than on the call
// stack: on the largest board the chain of them can be two thousand long.
void RevealCell(uint16_t column, uint16_t row) {
  struct OpenCell {
    uint8_t column;
    uint8_t row;
    uint8_t nextNeighbour;
  };
  std::array<OpenCell, kMaxBoardCells> open;
  size_t depth = 0;
  if (!RevealOne(column, row)) return;
  open[depth++] = {static_cast<uint8_t>(column), static_cast<uint8_t>(row), 0};
  while (depth > 0) {
    OpenCell& cell = open[depth - 1];
    if (cell.nextNeighbour == kNeighbourOrder.size()) {
      --depth;
      continue;
    }
    const auto [dc, dr] = kNeighbourOrder[cell.nextNeighbour++];
    const int nextColumn = cell.column + dc;
    const int nextRow = cell.row + dr;
    if (OnBoard(nextColumn, nextRow) && RevealOne(nextColumn, nextRow)) {
      open[depth++] = {static_cast<uint8_t>(nextColumn),
                       static_cast<uint8_t>(nextRow), 0};
    }
  }
}

}  // namespace mines
