// Revealing and the flood: a whole board opens from one empty cell, and the
// cells are written in the order of the nested description, each
// neighbour's flood finished before the next neighbour.
#include <cctype>
#include <cstdlib>

#include "mines_test_support.h"

namespace mines::testing {
namespace {

using kit::VirtualConsole;

class FloodOneBomb : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(FloodOneBomb, OpensTheWholeHugeBoardButTheBomb) {
  std::pair<int, int> bomb{};
  bomb = GetParam();
  VirtualConsole console(kDescription);
  SetUpBoard({bomb}, 3, 45, 45);
  console.Run([&] {
    ShowBoard();
    // The cell farthest from the bomb, so the flood runs its longest.
    RevealCell(bomb.first > 22 ? 1 : 45, bomb.second > 22 ? 1 : 45);
  });
  for (int column = 1; column <= 45; ++column) {
    for (int row = 1; row <= 45; ++row) {
      const int screenColumn = ScreenColumn(column);
      const int screenRow = ScreenRow(row);
      if (std::pair{column, row} == bomb) {
        EXPECT_EQ(CellCode(column, row), kBombCode);
        EXPECT_EQ(console.CharAt(screenColumn, screenRow), kHiddenGlyph);
        continue;
      }
      const bool nextToBomb = std::abs(column - bomb.first) <= 1 &&
                              std::abs(row - bomb.second) <= 1;
      ASSERT_EQ(CellCode(column, row), nextToBomb ? 201 : 200)
          << column << "," << row;
      EXPECT_EQ(console.CharAt(screenColumn, screenRow),
                nextToBomb ? '1' : ' ');
      if (nextToBomb) {
        EXPECT_EQ(console.ColorAt(screenColumn, screenRow), kDark.digitColour);
      }
    }
  }
  EXPECT_TRUE(game.running);
}

INSTANTIATE_TEST_SUITE_P(BombPlaces, FloodOneBomb,
                         ::testing::Values(std::pair{23, 23}, std::pair{1, 1},
                                           std::pair{45, 17}));

// The screen positions of the glyphs in the bytes a terminal is sent while
// the screen is a 25-row transcript: there every cursor move travels as a
// relative move, so the bytes keep the order of the writes.
std::vector<std::pair<int, int>> GlyphPositions(const std::string& bytes) {
  std::vector<std::pair<int, int>> positions;
  int column = 1;
  int row = 1;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] != '\x1b') {
      positions.emplace_back(column++, row);
      continue;
    }
    size_t end = i + 2;
    while (end < bytes.size() &&
           !std::isalpha(static_cast<unsigned char>(bytes[end]))) {
      ++end;
    }
    const std::string parameter = bytes.substr(i + 2, end - i - 2);
    const int n = parameter.empty() ? 1 : std::atoi(parameter.c_str());
    switch (bytes[end]) {
      case 'A': row -= n; break;
      case 'B': row += n; break;
      case 'C': column += n; break;
      case 'D': column -= n; break;
      default: break;  // colors
    }
    i = end;
  }
  return positions;
}

// Bombs fill column 6 and row 6 from 1 to 6, so a flood stays in the 5 by
// 5 corner and stops at the numbered cells of column 5 and row 5. Worked
// out by hand: each neighbour's flood ends before the next neighbour, in
// the order up-left, left, down-left, up, down, up-right, right,
// down-right. On the second board, with one more bomb at (1, 4), the order
// of the cells written changes when any two of those eight are swapped.
TEST(Flood, WritesTheCellsInTheNestedOrder) {
  CellList corner;
  for (int n = 1; n <= 6; ++n) {
    corner.push_back({6, n});
    if (n < 6) corner.push_back({n, 6});
  }
  CellList cornerAndOneMore = corner;
  cornerAndOneMore.push_back({1, 4});
  const struct {
    CellList bombs;
    std::pair<int, int> revealed;
    std::vector<std::pair<int, int>> written;
  } boards[] = {
      {corner, {3, 3}, {{3, 3}, {2, 2}, {1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5},
                        {2, 3}, {2, 4}, {2, 5}, {3, 4}, {3, 5}, {4, 3}, {3, 2},
                        {2, 1}, {3, 1}, {4, 1}, {4, 2}, {5, 1}, {5, 2}, {5, 3},
                        {4, 4}, {4, 5}, {5, 4}, {5, 5}}},
      {cornerAndOneMore,
       {3, 4},
       {{3, 4}, {2, 3}, {2, 4}, {2, 5}, {3, 3}, {2, 2}, {1, 1}, {1, 2},
        {1, 3}, {2, 1}, {3, 1}, {3, 2}, {4, 1}, {4, 2}, {4, 3}, {4, 4},
        {3, 5}, {4, 5}, {5, 3}, {5, 4}, {5, 5}, {5, 2}, {5, 1}}},
  };
  for (const auto& board : boards) {
    SetUpBoard(board.bombs);
    game.boardLeft = 3;
    game.boardTop = 2;
    VirtualConsole console(kDescription);
    console.RecordTerminalOutput();
    const kit::RunResult result = console.Run([&] {
      RevealCell(static_cast<uint16_t>(board.revealed.first),
                 static_cast<uint16_t>(board.revealed.second));
      kit::GetKey();  // shows what was written
    });
    ASSERT_TRUE(result.scriptEnded);
    std::string bytes;
    for (const std::string& write : console.TerminalWrites()) bytes += write;
    std::vector<std::pair<int, int>> written;
    for (const auto& [screenColumn, screenRow] : GlyphPositions(bytes)) {
      written.emplace_back(screenColumn - 2, screenRow - 1);
    }
    EXPECT_EQ(written, board.written);
  }
}

TEST(Reveal, NumberedCellOpensAloneAndAgainChangesNothing) {
  VirtualConsole console(kDescription);
  SetUpBoard({{2, 2}, {3, 2}});
  console.Run([&] {
    ShowBoard();
    RevealCell(2, 3);
    RevealCell(2, 3);
  });
  EXPECT_EQ(CellCode(2, 3), 202);
  EXPECT_EQ(console.CharAt(ScreenColumn(2), ScreenRow(3)), '2');
  int revealed = 0;
  for (int column = 1; column <= 14; ++column) {
    for (int row = 1; row <= 14; ++row)
      revealed += CellCode(column, row) >= 200;
  }
  EXPECT_EQ(revealed, 1);
}

}  // namespace
}  // namespace mines::testing
