// The state of mirtz: one record for the whole program, the cell codes of
// the board and the helpers that address a board cell on the screen.
#pragma once

#include <cstdint>

#include "console_kit.h"

namespace mines {

// The color of each thing on the playing screen (colors 0 to 15).
struct ColourScheme {
  uint8_t frameColour = 0;
  uint8_t hiddenColour = 0;
  uint8_t digitColour = 0;
  uint8_t bombColour = 0;
  uint8_t markColour = 0;
  uint8_t statusColour = 0;
  uint8_t textColour = 0;
};

struct MineGame {
  uint16_t columns = 0;       // board width in cells, 14 to 50
  uint16_t rows = 0;          // board height in cells, 14 to 45
  uint16_t boardLeft = 0;     // screen column of the top-left cell
  uint16_t boardTop = 0;      // screen row of the top-left cell
  uint16_t cursorColumn = 0;  // offset of the cursor cell from the top left
  uint16_t cursorRow = 0;
  bool running = false;
  uint16_t skillLevel = 0;  // 0 to 9
  uint16_t bombTotal = 0;
  uint16_t defusersTotal = 0;
  uint16_t defusersLeft = 0;  // never above defusersTotal
  ColourScheme colours;
  // Board cells are columns 1 to columns and rows 1 to rows; around them a
  // ring of cells that stay 0, so that every board cell has eight
  // neighbours to add up without bounds tests.
  kit::CellGrid grid;
};

extern MineGame game;
// Puts the program's state back to how it is at start, so that one process
// can run the program many times.
void ResetState();

// No board has more cells than the widest by the tallest.
inline constexpr int kMaxBoardCells = 50 * 45;

// Cell codes: 0 to 8 a hidden cell with that many bomb neighbours, 100 a
// hidden bomb; revealing adds 200 and marking adds 400 to the code.
inline constexpr uint16_t kBombCode = 100;
inline constexpr uint16_t kRevealedCode = 200;
inline constexpr uint16_t kMarkedCode = 400;

inline constexpr uint8_t kHiddenGlyph = 0xF0;
inline constexpr uint8_t kMarkGlyph = '/';
inline constexpr uint8_t kBombGlyph = '!';
// Added to a color, it makes the color blink.
inline constexpr uint8_t kBlink = 128;

uint16_t CellCode(int column, int row);
void SetCellCode(int column, int row, uint16_t code);
// Puts the console cursor on board cell (column, row).
void MoveToCell(int column, int row);
void MoveToCursorCell();

}  // namespace mines
