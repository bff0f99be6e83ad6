/*
 * Reads and writes the cells of a row-major grid, with column and row counted from 0, unchecked.
 */
#include "console_kit.h"

namespace kit {

void SetCell(CellGrid& grid, int column, int row, uint16_t value) {
  grid.cells[static_cast<size_t>(row * CellGrid::kColumns + column)] = value;
}

uint16_t GetCell(const CellGrid& grid, int column, int row) {
  return grid.cells[static_cast<size_t>(row * CellGrid::kColumns + column)];
}

}  // namespace kit
