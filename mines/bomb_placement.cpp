#include "mines_board.h"

namespace mines {

namespace {

// One placing attempt: a column and a row, each drawn after a fresh reseed
// from the clock. Places a bomb there if the cell is still empty.
bool TryPlaceBomb() {
  kit::Reseed();
  const uint16_t a = kit::RandomBelow(static_cast<uint16_t>(game.columns * 7));
  kit::Reseed();
  const uint16_t b = kit::RandomBelow(static_cast<uint16_t>(game.rows * 5));
  const int column = a % game.columns + 1;
  const int row = b % game.rows + 1;
  if (CellCode(column, row) != 0) return false;
  SetCellCode(column, row, kBombCode);
  return true;
}

}  // namespace

// Each neighbour counted earlier in the pass holds at most 8, so together
// they add less than one bomb's 100 and the quotient counts bombs only.
void CountNeighbours() {
  for (int column = 1; column <= game.columns; ++column) {
    for (int row = 1; row <= game.rows; ++row) {
      if (CellCode(column, row) != 0) continue;
      int sum = 0;
      for (int dc = -1; dc <= 1; ++dc) {
        for (int dr = -1; dr <= 1; ++dr) {
          if (dc != 0 || dr != 0) sum += CellCode(column + dc, row + dr);
        }
      }
      SetCellCode(column, row, static_cast<uint16_t>(sum / kBombCode));
    }
  }
}

void DistributeBombs() {
  kit::ShowStatus("please wait while bombs are distributed ..");
  for (int column = 0; column <= game.columns + 1; ++column) {
    for (int row = 0; row <= game.rows + 1; ++row) {
      SetCellCode(column, row, 0);
    }
  }
  uint16_t placed = 0;
  while (placed < game.bombTotal) {
    const kit::ClockReading before = kit::TimeOfDay();
    if (TryPlaceBomb()) ++placed;
    // An attempt made wholly under one clock reading picks the same cell as
    // every further attempt under that reading, and that cell now holds a
    // bomb: until the reading changes they would all be turned down. So
    // sleep until it changes instead of making them. An attempt that saw
    // the reading change is followed by the next one at once.
    if (placed < game.bombTotal) kit::WaitForClockChange(before);
  }
  CountNeighbours();
  kit::ShowStatus("");
}

}  // namespace mines
