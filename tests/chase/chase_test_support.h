// Shared set-up for the chase tests: a virtual console for pelmindo, a way
// to run any test body on it, and small helpers that lay out a city.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "case_names.h"
#include "chase_program.h"
#include "chase_state.h"
#include "city_map.h"
#include "console_kit.h"
#include "virtual_console.h"

namespace chase::testing {

using kit_test::CaseName;

class ChaseTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetState(); }
  kit::RunResult Run(const std::function<void()>& body) {
    return console.Run(body);
  }
  kit::RunResult RunWholeProgram() { return console.Run(RunProgram); }

  // The city's screen place of cell (x, y).
  uint8_t GlyphAtCell(int x, int y) const {
    return console.CharAt(x + 22, y + 3);
  }
  int ColorAtCell(int x, int y) const { return console.ColorAt(x + 22, y + 3); }

  kit::VirtualConsole console{kDescription, {12, 0, 0, 0}};
};

// The 50-row screen with the empty city and the panel, as at start-up, and
// a pool whose cursor stands at entry 1.
void OpenCity();
// The pool entries from entry 1 on are these cells, in order.
void SetPoolEntries(std::initializer_list<Coordinate> cells);
// Takes every kop off the city; kopCount becomes 0.
void ClearKops();
// Puts the player, drawn, on (x, y) in a running chase with no kops,
// both tanks full and the uses of skill 4.
void PlacePlayer(int x, int y);
// Moves the player marker to (x, y) without drawing or encounters.
void MovePlayerMarker(int x, int y);
// Puts kop n on (x, y) with the given target and stop distance, marked.
void PutKop(int n, int x, int y, uint16_t targetCode, uint16_t stopDistance);
// The number of city cells whose value is in [low, high].
int CountCells(uint16_t low, uint16_t high);

}  // namespace chase::testing
