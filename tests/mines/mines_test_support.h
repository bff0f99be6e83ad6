// Shared pieces of the mirtz tests: scripted runs of the whole program on
// the virtual console, and small boards set up by hand.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "mines_board.h"
#include "mines_program.h"
#include "mines_state.h"
#include "virtual_console.h"

namespace mines::testing {

using kit::KeyScript;

// The two menu answers.
inline KeyScript Menus(std::string_view scheme, std::string_view size) {
  return KeyScript().TypeLine(scheme).TypeLine(size);
}

// A clock at which the bomb layouts of the tests are known.
inline constexpr kit::ClockReading kClock{12, 34, 56, 78};

// Runs the whole program from a fresh state with this script.
inline kit::RunResult RunScript(kit::VirtualConsole& console,
                                const KeyScript& keys) {
  ResetState();
  return console.Play(keys).Run(RunProgram);
}

// A hand-made board of the given size on the 80 by 50 screen, with the
// dark color scheme and bombs on the given cells, counted, and a game
// running with its defusers.
using CellList = std::vector<std::pair<int, int>>;
void SetUpBoard(const CellList& bombs, uint16_t defusers = 3,
                uint16_t columns = 14, uint16_t rows = 14);
// On the installed console: the 50-row screen with the hidden board drawn.
void ShowBoard();

// The dark scheme: frame 1, hidden 1, digit 2, bomb 4, mark 2, status 9,
// text 1.
inline constexpr ColourScheme kDark{1, 1, 2, 4, 2, 9, 1};

// The eight board sizes of the menu, by their menu choice, with the place
// of the board's first cell on the screen.
struct BoardSize {
  std::string_view choice;
  uint16_t columns, rows, left, top;
  friend std::ostream& operator<<(std::ostream& out, const BoardSize& size) {
    return out << "size " << size.choice << ": " << size.columns << "x"
               << size.rows;
  }
};
inline constexpr BoardSize kBoardSizes[] = {
    {"1", 14, 14, 46, 18}, {"2", 24, 24, 41, 13}, {"3", 35, 35, 36, 7},
    {"4", 45, 45, 31, 2},  {"5", 28, 14, 39, 18}, {"6", 35, 18, 36, 16},
    {"7", 42, 22, 32, 14}, {"8", 50, 26, 28, 12}};

// The console positions of a board cell.
inline int ScreenColumn(int column) { return game.boardLeft + column - 1; }
inline int ScreenRow(int row) { return game.boardTop + row - 1; }

}  // namespace mines::testing
