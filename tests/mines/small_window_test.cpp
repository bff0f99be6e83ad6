// Where the playing screen lands in windows of 24, 30 and 50 rows, for every
// board size, with the cursor at the board's edges and in its middle; and
// every side text the small window keeps shows whole there.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "case_names.h"
#include "mines_play.h"
#include "mines_program.h"
#include "mines_state.h"
#include "mines_test_support.h"
#include "screen_places.h"
#include "small_window_cells.h"
#include "window_view.h"

namespace mines {
namespace {

using kit::Place;

using Board = testing::BoardSize;
// The board sizes of the menu with their places on the screen.
constexpr Board kSmallSquare = testing::kBoardSizes[0];
constexpr Board kMediumSquare = testing::kBoardSizes[1];
constexpr Board kLargeSquare = testing::kBoardSizes[2];
constexpr Board kHugeSquare = testing::kBoardSizes[3];
constexpr Board kSmallRectangle = testing::kBoardSizes[4];
constexpr Board kMediumRectangle = testing::kBoardSizes[5];
constexpr Board kLargeRectangle = testing::kBoardSizes[6];
constexpr Board kHugeRectangle = testing::kBoardSizes[7];

struct Case {
  std::string name;
  Board board;
  int windowRows;
  Place cursor;  // cursorColumn and cursorRow, from 0
  // Where the cursor cell, the first counter ("total bombs"), the skill
  // line and the first key help line land; none: out of view.
  std::optional<Place> cursorAt;
  std::optional<Place> bombsAt;
  std::optional<Place> skillAt;
  std::optional<Place> helpAt;
  friend std::ostream& operator<<(std::ostream& out, const Case& c) {
    return out << c.name;
  }
};

class MinesSmallWindow : public ::testing::TestWithParam<Case> {};

TEST_P(MinesSmallWindow, PlacesTheBoardTheCountersAndTheStatusRow) {
  const Case& c = GetParam();
  game = MineGame{};
  game.columns = c.board.columns;
  game.rows = c.board.rows;
  game.boardLeft = c.board.left;
  game.boardTop = c.board.top;
  const Place cursor{game.boardLeft + c.cursor.column,
                     game.boardTop + c.cursor.row};
  kit::WindowView view;
  if (c.windowRows < 50) {
    const kit::SmallWindowLayout layout = SmallWindowLayout(80, c.windowRows);
    view = kit::WindowView(layout, c.windowRows, layout.field.row);
  }
  view.Follow(cursor);
  EXPECT_EQ(view.WindowPlace(cursor), c.cursorAt);
  const auto placeOf = [&](const kit::ScreenArea& area) {
    return view.WindowPlace({area.column, area.row});
  };
  EXPECT_EQ(placeOf(place::BombCounter()), c.bombsAt);
  EXPECT_EQ(placeOf(place::SkillLine()), c.skillAt);
  EXPECT_EQ(placeOf(place::KeyHelp()), c.helpAt);
  // The status row is always the window's last.
  EXPECT_EQ(view.WindowPlace({1, 50}), (Place{1, c.windowRows}));
  EXPECT_EQ(view.WindowPlace({80, 50}), (Place{80, c.windowRows}));
}

constexpr Place kTopLeft{0, 0};
constexpr Place Corner(Board board) {
  return {board.columns - 1, board.rows - 1};
}

INSTANTIATE_TEST_SUITE_P(
    , MinesSmallWindow,
    ::testing::Values(
        // Boards whose frame fits above the status row show as on the full
        // screen, in the middle of the rows.
        Case{"SmallSquareAt24", kSmallSquare, 24, Corner(kSmallSquare),
             Place{59, 18}, Place{1, 7}, Place{1, 11}, Place{1, 13}},
        Case{"SmallRectangleAt24", kSmallRectangle, 24, kTopLeft, Place{39, 5},
             Place{1, 7}, Place{1, 11}, Place{1, 13}},
        Case{"MediumRectangleAt24", kMediumRectangle, 24,
             Corner(kMediumRectangle), Place{70, 20}, Place{1, 5}, Place{1, 9},
             Place{1, 15}},
        Case{"MediumSquareAt30", kMediumSquare, 30, Corner(kMediumSquare),
             Place{64, 26}, Place{1, 5}, Place{1, 9}, Place{1, 21}},
        Case{"LargeRectangleAt30", kLargeRectangle, 30, kTopLeft, Place{32, 4},
             Place{1, 6}, Place{1, 10}, Place{1, 20}},
        Case{"HugeRectangleAt30", kHugeRectangle, 30, Corner(kHugeRectangle),
             Place{77, 27}, Place{1, 4}, Place{1, 8}, Place{1, 22}},
        // Taller boards scroll under the counters' row; the key help goes.
        Case{"MediumSquareTopLeftAt24", kMediumSquare, 24, kTopLeft,
             Place{41, 3}, Place{1, 1}, Place{45, 1}, std::nullopt},
        Case{"MediumSquareCornerAt24", kMediumSquare, 24, Corner(kMediumSquare),
             Place{64, 22}, Place{1, 1}, Place{45, 1}, std::nullopt},
        Case{"MediumSquareMiddleAt24", kMediumSquare, 24, Place{12, 12},
             Place{53, 15}, Place{1, 1}, Place{45, 1}, std::nullopt},
        Case{"LargeSquareCornerAt24", kLargeSquare, 24, Corner(kLargeSquare),
             Place{70, 22}, Place{1, 1}, Place{45, 1}, std::nullopt},
        Case{"LargeSquareMiddleAt24", kLargeSquare, 24, Place{17, 17},
             Place{53, 20}, Place{1, 1}, Place{45, 1}, std::nullopt},
        Case{"LargeSquareCornerAt30", kLargeSquare, 30, Corner(kLargeSquare),
             Place{70, 28}, Place{1, 1}, Place{45, 1}, std::nullopt},
        Case{"LargeRectangleCornerAt24", kLargeRectangle, 24,
             Corner(kLargeRectangle), Place{73, 22}, Place{1, 1}, Place{45, 1},
             std::nullopt},
        Case{"HugeRectangleCornerAt24", kHugeRectangle, 24,
             Corner(kHugeRectangle), Place{77, 22}, Place{1, 1}, Place{45, 1},
             std::nullopt},
        Case{"HugeSquareTopLeftAt24", kHugeSquare, 24, kTopLeft, Place{31, 3},
             Place{1, 1}, Place{45, 1}, std::nullopt},
        Case{"HugeSquareCornerAt24", kHugeSquare, 24, Corner(kHugeSquare),
             Place{75, 22}, Place{1, 1}, Place{45, 1}, std::nullopt},
        Case{"HugeSquareMiddleAt24", kHugeSquare, 24, Place{22, 22},
             Place{53, 20}, Place{1, 1}, Place{45, 1}, std::nullopt},
        Case{"HugeSquareLeftEdgeAt24", kHugeSquare, 24, Place{0, 22},
             Place{31, 20}, Place{1, 1}, Place{45, 1}, std::nullopt},
        Case{"HugeSquareRightEdgeAt24", kHugeSquare, 24, Place{44, 22},
             Place{75, 20}, Place{1, 1}, Place{45, 1}, std::nullopt},
        Case{"HugeSquareMiddleAt30", kHugeSquare, 30, Place{22, 22},
             Place{53, 25}, Place{1, 1}, Place{45, 1}, std::nullopt},
        Case{"HugeSquareCornerAt30", kHugeSquare, 30, Corner(kHugeSquare),
             Place{75, 28}, Place{1, 1}, Place{45, 1}, std::nullopt},
        // Under a multiplexer's status line, and the fewest rows that play.
        Case{"HugeSquareMiddleAt23", kHugeSquare, 23, Place{22, 22},
             Place{53, 19}, Place{1, 1}, Place{45, 1}, std::nullopt},
        Case{"HugeSquareMiddleAt20", kHugeSquare, 20, Place{22, 22},
             Place{53, 16}, Place{1, 1}, Place{45, 1}, std::nullopt},
        Case{"HugeSquareCornerAt20", kHugeSquare, 20, Corner(kHugeSquare),
             Place{75, 18}, Place{1, 1}, Place{45, 1}, std::nullopt},
        Case{"SmallSquareAt20", kSmallSquare, 20, kTopLeft, Place{46, 3},
             Place{1, 5}, Place{1, 9}, Place{1, 11}},
        // A window of 50 rows shows every cell at its own place.
        Case{"HugeSquareAt50", kHugeSquare, 50, Corner(kHugeSquare),
             Place{75, 46}, Place{1, 4}, Place{1, 8}, Place{1, 41}},
        Case{"SmallSquareAt50", kSmallSquare, 50, kTopLeft, Place{46, 18},
             Place{1, 20}, Place{1, 24}, Place{1, 26}}),
    kit_test::CaseName());

// The whole playing screen of a game under way on each board size, with the
// quit question on the status row: each cell of the side texts shows in the
// small window, but for the titles and the key help.
class MinesSmallWindowCells : public ::testing::TestWithParam<int> {};

TEST_P(MinesSmallWindowCells, EverySideTextShowsWhole) {
  kit::VirtualConsole console(kDescription, testing::kClock);
  const auto keys = testing::Menus("1", std::to_string(GetParam()))
                        .Key(kit::scan::F1)
                        .Key(kit::scan::Down, 3)
                        .Type("/")
                        .Key(kit::scan::F10);
  testing::RunScript(console, keys);
  ASSERT_TRUE(game.running) << console.Dump();
  const Place cursor{game.boardLeft + game.cursorColumn,
                     game.boardTop + game.cursorRow};
  for (const int windowRows : {20, 23, 24, 30, 49}) {
    const kit::SmallWindowLayout layout = SmallWindowLayout(80, windowRows);
    const kit::WindowView view =
        small_window::Opened(layout, windowRows, cursor);
    EXPECT_EQ(small_window::LeftOut(
                  console, layout, view,
                  {place::UpperTitle(), place::LowerTitle(), place::KeyHelp()}),
              std::vector<Place>{})
        << windowRows << " rows\n"
        << console.Dump();
  }
}

INSTANTIATE_TEST_SUITE_P(EveryBoardSize, MinesSmallWindowCells,
                         ::testing::Range(1, 9));

// Columns 1 to 26 (left of every frame) of window rows 3 to 7.
std::vector<std::string> LeftOfTheFrame(const std::vector<std::string>& rows) {
  std::vector<std::string> margin;
  for (size_t row = 2; row < 7; ++row) {
    std::string text = rows[row].substr(0, 26);
    text.erase(text.find_last_not_of(' ') + 1);
    margin.push_back(text);
  }
  return margin;
}

const std::vector<std::string> kKeyHint{"press f1 or esc 1", "for new game", "",
                                        "press f10 or esc 0", "to quit"};
const std::vector<std::string> kNoHint(5, "");

const auto kHuge = testing::Menus("1", "4");

// While no game runs, a window that leaves out the key help shows the keys
// that start a game and that quit, left of the frame; a game takes the hint
// away, and a loss brings it back. The 50-row screen never holds it, and a
// window with room for the key help shows that instead.
TEST(MinesKeyHint, ShowsWhileNoGameRuns) {
  kit::VirtualConsole idle(kDescription, testing::kClock);
  testing::RunScript(idle, kHuge);
  EXPECT_EQ(LeftOfTheFrame(idle.WindowRows(24)), kKeyHint) << idle.Dump();
  EXPECT_EQ(LeftOfTheFrame(idle.WindowRows(20)), kKeyHint);
  for (int row = 1; row <= 50; ++row) {
    EXPECT_EQ(idle.RowText(row).find("esc"), std::string::npos) << row;
  }

  kit::VirtualConsole small(kDescription, testing::kClock);
  testing::RunScript(small, testing::Menus("1", "1"));
  const std::vector<std::string> rows = small.WindowRows(24);
  EXPECT_EQ(rows[12].rfind("press f1 for new game", 0), 0u) << small.Dump();
  for (const std::string& row : rows) {
    EXPECT_EQ(row.find("esc"), std::string::npos) << row;
  }
}

TEST(MinesKeyHint, GoesWhileAGameRunsAndComesBackAfterALoss) {
  const auto start = kit::KeyScript(kHuge).Key(kit::scan::F1);
  kit::VirtualConsole running(kDescription, testing::kClock);
  testing::RunScript(running, start);
  ASSERT_TRUE(game.running);
  EXPECT_EQ(LeftOfTheFrame(running.WindowRows(24)), kNoHint) << running.Dump();

  // The bombs are placed with the hint already gone.
  std::optional<std::vector<std::string>> placing;
  kit::VirtualConsole watched(kDescription, testing::kClock);
  watched.OnClockWait([&] {
    if (!placing) placing = LeftOfTheFrame(watched.WindowRows(24));
  });
  testing::RunScript(watched, start);
  ASSERT_TRUE(placing.has_value()) << "the placement follows the clock";
  EXPECT_EQ(*placing, kNoHint);

  auto keys = start;
  for (int column = 1; column <= game.columns; ++column) {
    if (CellCode(column, 1) == kBombCode) {
      keys.Key(kit::scan::Right, column - 1).Type(" ");
      break;
    }
  }
  kit::VirtualConsole lost(kDescription, testing::kClock);
  testing::RunScript(lost, keys);
  ASSERT_EQ(lost.RowText(50), ">> you lose.  game over.") << lost.Dump();
  EXPECT_EQ(LeftOfTheFrame(lost.WindowRows(24)), kKeyHint) << lost.Dump();
}

}  // namespace
}  // namespace mines
