// The city grid: reading and writing its cells, drawing the city inside its
// frame, and stocking it with hidden items and houses.
#pragma once

#include <cstdint>

#include "chase_state.h"

namespace chase {

uint16_t CellAt(int x, int y);
void SetCityCell(int x, int y, uint16_t value);
void RaiseCell(int x, int y, uint16_t amount);
void LowerCell(int x, int y, uint16_t amount);
bool InsideCity(int x, int y);

// Writes a glyph in a color at the screen place of city cell (x, y).
void DrawAtCell(int x, int y, uint8_t color, uint8_t glyph);
// Writes a space in the current color at the screen place of (x, y).
void BlankCell(int x, int y);
// A window too small for the whole city keeps the player's cell in view.
void KeepPlayerInView();

void ClearGrid();
// The last cell in scan order (x outer, y inner) whose value is exactly
// code; (0, 0) when there is none.
Coordinate FindCell(uint16_t code);

// The frame with its tunnel openings and all 140 blocks.
void DrawCity();

// Hides an item (31..34) on a street cell taken from the pool whose value
// is exactly 0.
void PlaceItem(uint16_t code);
// Turns a random block without a house into house code (300..303), with its
// entrance in the middle of one side.
void PlaceHouse(uint16_t code);

}  // namespace chase
