// The rules of the board: how many bombs a game gets, where they fall,
// revealing with the flood, marking with defusers, and the end of a game.
#pragma once

#include <cstdint>
#include <string_view>

#include "mines_state.h"

namespace mines {

// The name of a skill level, 9 characters padded with blanks.
std::string_view SkillName(uint16_t level);
// bombTotal and defusersTotal for skillLevel on this board size; a level
// outside 0 to 9 leaves both as they are.
void SetSkillCounts();

// Empties the board and its ring, places bombTotal bombs at clock-driven
// places and gives every other cell its count of bomb neighbours, with the
// wait message on the status row meanwhile.
void DistributeBombs();
// Gives every empty board cell its count of bomb neighbours.
void CountNeighbours();

// Reveals a board cell; an empty cell opens its surroundings, a bomb loses
// the game.
void RevealCell(uint16_t column, uint16_t row);

// Marks the hidden cursor cell while defusers last, or unmarks it.
void ToggleMark();
// Marks hidden cells column by column while defusers last.
void MarkAll();

// Ends the game as won once every bomb carries a mark.
void CheckWin();
// Redraws every bomb blinking: "!" when unmarked, "/" when marked.
void ShowAllBombs();

}  // namespace mines
