#include "mines_board.h"

namespace mines {

namespace {

void PlaceMark(int column, int row) {
  SetCellCode(column, row,
              static_cast<uint16_t>(CellCode(column, row) + kMarkedCode));
  MoveToCell(column, row);
  kit::SetColor(game.colours.markColour);
  kit::WriteChar(kMarkGlyph);
  --game.defusersLeft;
}

}  // namespace

void ToggleMark() {
  const int column = game.cursorColumn + 1;
  const int row = game.cursorRow + 1;
  const uint16_t code = CellCode(column, row);
  if (code < kRevealedCode && game.defusersLeft > 0) {
    PlaceMark(column, row);
    CheckWin();
    MoveToCursorCell();
  } else if (code >= kMarkedCode) {
    SetCellCode(column, row, static_cast<uint16_t>(code - kMarkedCode));
    MoveToCell(column, row);
    kit::SetColor(game.colours.hiddenColour);
    kit::WriteChar(kHiddenGlyph);
    ++game.defusersLeft;
  }
}

// Cells already marked and revealed cells are passed over; the scan goes
// on to the end even when the defusers run out.
void MarkAll() {
  for (int column = 1; column <= game.columns; ++column) {
    for (int row = 1; row <= game.rows; ++row) {
      if (CellCode(column, row) <= kBombCode && game.defusersLeft > 0) {
        PlaceMark(column, row);
      }
    }
  }
  CheckWin();
  MoveToCursorCell();
}

}  // namespace mines
