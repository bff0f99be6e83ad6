// Bomb placement follows the clock: each attempt reseeds from the time of
// day before both of its draws. The placement sleeps between readings; these
// tests hold it to what an attempt loop polling the clock without pause
// would place.
#include <algorithm>
#include <set>

#include "mines_test_support.h"

namespace mines::testing {
namespace {

using kit::VirtualConsole;

struct PlacementCase {
  uint16_t columns;
  uint16_t rows;
  uint16_t level;
  kit::ClockReading start;
  uint16_t bombs;
  // How long the placement ran: 10 ms for each reading after the first, up
  // to the one that placed the last bomb.
  uint64_t elapsedMs;
  // The board, "*" for a bomb, for the boards small enough to read.
  std::vector<std::string> picture;
  friend std::ostream& operator<<(std::ostream& out, const PlacementCase& c) {
    return out << c.columns << "x" << c.rows << " at level " << c.level;
  }
};

class BombPlacement : public ::testing::TestWithParam<PlacementCase> {};

// A clock polled without pause shows every hundredth in turn; the two
// draws after the reseeds of one reading give one cell, and the bomb lands
// there if the cell is still free. The boards were worked out by hand from
// the readings: at 12:34:56.78 (seed 944639010) the first attempt on the
// 14 by 14 board draws 76 of 98 and 54 of 70, so the first bomb stands at
// (76 mod 14 + 1, 54 mod 14 + 1) = (7, 13).
TEST_P(BombPlacement, PlacesOneBombPerReadingOnAFreeCellAndStopsAtOnce) {
  const PlacementCase& placement = GetParam();
  VirtualConsole console(kDescription, placement.start);
  SetUpBoard({}, 0, placement.columns, placement.rows);
  game.skillLevel = placement.level;
  SetSkillCounts();
  ASSERT_EQ(game.bombTotal, placement.bombs);
  console.Run([] {
    ShowBoard();
    DistributeBombs();
  });

  std::vector<std::string> picture;
  uint16_t bombs = 0;
  for (int row = 1; row <= game.rows; ++row) {
    std::string line;
    for (int column = 1; column <= game.columns; ++column) {
      const bool bomb = CellCode(column, row) == kBombCode;
      bombs += bomb;
      line += bomb ? '*' : '.';
    }
    picture.push_back(line);
  }
  EXPECT_EQ(bombs, placement.bombs);
  if (!placement.picture.empty()) {
    for (size_t row = 0; row < picture.size(); ++row) {
      EXPECT_EQ(picture[row], placement.picture[row]) << "row " << row + 1;
    }
  }
  // The clock was not left to run on past the last bomb.
  EXPECT_EQ(console.ElapsedMs(), placement.elapsedMs);
  EXPECT_EQ(console.RowText(50), "");
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Boards, BombPlacement,
    ::testing::Values(
        PlacementCase{14, 14, 4, kClock, 9, 80, {
            "..............",
            ".........*....",
            "..............",
            ".............*",
            "..............",
            "..*...........",
            "..............",
            ".*...*........",
            "..............",
            "....*.........",
            "..............",
            ".......*......",
            "......*.......",
            "..........*...",
        }},
        // Across midnight.
        PlacementCase{14, 14, 4, {23, 59, 59, 95}, 9, 80, {
            "*.............",
            "..........*...",
            "...*..........",
            "..............",
            "..............",
            ".............*",
            "..............",
            "..*...........",
            "........*.....",
            "..............",
            "...........*..",
            "....*.........",
            "..............",
            ".......*......",
        }},
        // 39 bombs take 40 readings: one gives a cell already taken.
        PlacementCase{14, 14, 9, kClock, 39, 390, {
            "*..**.........",
            ".......*.*...*",
            "...*..*....*..",
            "..........*..*",
            "..*...*.......",
            "..*.......*..*",
            ".....*...*....",
            ".*...*.......*",
            "..*.....*...*.",
            "..*.*...*.....",
            ".....*......*.",
            ".*...*.*......",
            "**....*....*..",
            "....*...*.*...",
        }},
        PlacementCase{45, 45, 9, kClock, 405, 9470, {}},
        PlacementCase{50, 26, 4, {7, 0, 0, 0}, 61, 600, {}}));
// clang-format on

TEST(BombPlacement, ClearsTheRingAndCountsEveryCell) {
  VirtualConsole console(kDescription, kClock);
  SetUpBoard({});
  game.grid.cells.fill(7);  // leftovers everywhere, the ring included
  game.skillLevel = 8;
  SetSkillCounts();
  console.Run([&] {
    ShowBoard();
    DistributeBombs();
  });
  auto isBomb = [](int column, int row) {
    return column >= 1 && column <= 14 && row >= 1 && row <= 14 &&
           CellCode(column, row) == kBombCode;
  };
  int bombs = 0;
  for (int column = 0; column <= 15; ++column) {
    for (int row = 0; row <= 15; ++row) {
      const bool ring = column == 0 || column == 15 || row == 0 || row == 15;
      if (ring) {
        EXPECT_EQ(CellCode(column, row), 0) << column << "," << row;
        continue;
      }
      if (isBomb(column, row)) {
        ++bombs;
        continue;
      }
      int count = 0;
      for (int dc = -1; dc <= 1; ++dc) {
        for (int dr = -1; dr <= 1; ++dr) count += isBomb(column + dc, row + dr);
      }
      EXPECT_EQ(CellCode(column, row), count) << column << "," << row;
    }
  }
  EXPECT_EQ(bombs, 24);
}

TEST(BombPlacement, ShowsTheWaitMessageWhileItRuns) {
  VirtualConsole console(kDescription, kClock);
  console.RecordTerminalOutput();
  SetUpBoard({});
  game.bombTotal = 20;
  console.Run([&] {
    ShowBoard();
    DistributeBombs();
  });
  const std::vector<std::string>& writes = console.TerminalWrites();
  ASSERT_GE(writes.size(), 2u);
  // The renderer may skip the blanks between the words.
  for (const char* word : {"please", "wait", "while", "bombs", "distributed"}) {
    EXPECT_NE(writes.front().find(word), std::string::npos) << word;
  }
  EXPECT_EQ(console.RowText(50), "");
}

constexpr uint32_t kHundredthsPerDay = 24u * 60 * 60 * 100;

// The cell that an attempt made wholly under one clock reading picks: both
// draws of the kit's generator from the seed of that reading.
std::pair<int, int> CellOfReading(uint32_t hundredthOfDay, int columns,
                                  int rows) {
  const uint32_t hundredths = hundredthOfDay % 100;
  const uint32_t seconds = hundredthOfDay / 100 % 60;
  const uint32_t minutes = hundredthOfDay / 6000 % 60;
  const uint32_t hours = hundredthOfDay / 360000;
  const uint32_t seed =
      ((seconds * 256 + hundredths) << 16) | (hours * 256 + minutes);
  kit::randomSeed = seed;
  const uint16_t a = kit::RandomBelow(static_cast<uint16_t>(columns * 7));
  kit::randomSeed = seed;
  const uint16_t b = kit::RandomBelow(static_cast<uint16_t>(rows * 5));
  return {a % columns + 1, b % rows + 1};
}

// Bombs fall only on the cells that some single clock reading picks; on
// every board there are more of those than the most bombs a board gets, so
// placement always ends.
TEST(BombPlacement, ReachableCellsOutnumberTheBombsOnEveryBoard) {
  struct Board {
    int columns, rows, reachable;
  };
  const Board boards[] = {{14, 14, 154}, {24, 24, 264}, {35, 35, 385},
                          {45, 45, 495}, {28, 14, 252}, {35, 18, 330},
                          {42, 22, 402}, {50, 26, 470}};
  for (const Board& board : boards) {
    std::vector<bool> picked(static_cast<size_t>(board.columns * board.rows));
    for (uint32_t reading = 0; reading < kHundredthsPerDay; ++reading) {
      const auto [column, row] =
          CellOfReading(reading, board.columns, board.rows);
      picked[static_cast<size_t>((row - 1) * board.columns + column - 1)] =
          true;
    }
    const auto reachable = std::count(picked.begin(), picked.end(), true);
    EXPECT_EQ(reachable, board.reachable) << board.columns << "x" << board.rows;
    EXPECT_GT(reachable, board.columns * board.rows / 5);
  }
}

}  // namespace
}  // namespace mines::testing
