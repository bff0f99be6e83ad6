// The playing screen in windows narrower than 80 columns, for every board
// size at 60 by 24, 50 by 30 and 40 by 20: cell by cell what the 80 by 50
// picture holds, the counters, the skill and the status row always whole,
// the board scrolling sideways only where it is wider than the window, the
// key help or the hint of the keys; and clicks on the cells shown.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "mines_play.h"
#include "mines_program.h"
#include "mines_state.h"
#include "mines_test_support.h"
#include "narrow_window_cells.h"
#include "screen_places.h"
#include "small_window_cells.h"
#include "window_view.h"

namespace mines {
namespace {

using kit::Place;
using narrow_window::Differences;
using narrow_window::Picture;
using narrow_window::Size;

constexpr Size kNarrowSizes[] = {{60, 24}, {50, 30}, {40, 20}};

// Where the cursor goes: the top left cell, where the quit question then
// stands on the status row (a window opened while it does shows the board
// from its top), the bottom right one, and the middle.
enum class Spot { TopLeft, BottomRight, Middle };

kit::KeyScript GameWithCursorAt(int boardSize, Spot spot) {
  const testing::BoardSize board = testing::kBoardSizes[boardSize - 1];
  auto keys = testing::Menus("1", std::to_string(boardSize))
                  .Key(kit::scan::F1)
                  .Type("/");
  if (spot == Spot::BottomRight) {
    keys.Key(kit::scan::Down, board.rows - 1)
        .Key(kit::scan::Right, board.columns - 1);
  } else if (spot == Spot::Middle) {
    keys.Key(kit::scan::Down, board.rows / 2)
        .Key(kit::scan::Right, board.columns / 2);
  }
  keys.Type("/");
  if (spot == Spot::TopLeft) keys.Key(kit::scan::F10);
  return keys;
}

class MinesNarrowWindow : public ::testing::TestWithParam<int> {};

TEST_P(MinesNarrowWindow, ShowsThePictureCellByCell) {
  const int boardSize = GetParam();
  for (const Spot spot : {Spot::TopLeft, Spot::BottomRight, Spot::Middle}) {
    kit::VirtualConsole console(kDescription, testing::kClock);
    testing::RunScript(console, GameWithCursorAt(boardSize, spot));
    ASSERT_TRUE(game.running) << console.Dump();
    const Place cursor{game.boardLeft + game.cursorColumn,
                       game.boardTop + game.cursorRow};
    const kit::ScreenArea frame = place::Frame();
    for (const Size size : kNarrowSizes) {
      const kit::SmallWindowLayout layout =
          SmallWindowLayout(size.columns, size.rows);
      const kit::WindowView view =
          small_window::Opened(layout, size.columns, size.rows, cursor);
      const std::string where = std::to_string(size.columns) + " by " +
                                std::to_string(size.rows) + "\n" +
                                Picture(console, size);
      EXPECT_EQ(Differences(console, view, size, place::Frame()), "") << where;
      const std::optional<Place> cursorAt = view.WindowPlace(cursor);
      ASSERT_TRUE(cursorAt.has_value()) << where;
      EXPECT_LE(cursorAt->column, size.columns);
      // Every side text but the titles and the key help shows whole, and
      // the status row with its question.
      EXPECT_EQ(small_window::LeftOut(console, layout, view,
                                      {place::UpperTitle(), place::LowerTitle(),
                                       place::KeyHelp()}),
                std::vector<Place>{})
          << where;
      EXPECT_EQ(view.ScrollsSideways(), frame.width > size.columns) << where;
      if (frame.width <= size.columns && frame.height <= size.rows - 3) {
        for (const Place corner : {Place{frame.column, frame.row},
                                   Place{frame.column + frame.width - 1,
                                         frame.row + frame.height - 1}}) {
          EXPECT_TRUE(view.WindowPlace(corner).has_value()) << where;
        }
      }
      if (view.ScrollsSideways() && spot == Spot::BottomRight) {
        EXPECT_TRUE(view.MoreLeft() && !view.MoreRight()) << where;
      }
      if (view.ScrollsSideways() && spot == Spot::TopLeft) {
        EXPECT_TRUE(!view.MoreLeft() && view.MoreRight()) << where;
      }
    }
  }
}

// Every width from 40 to 79 at a few heights: nothing of the layout meets
// anything else of it or reaches past the window, every side text but the
// titles and the key help shows whole, and the cursor shows.
TEST_P(MinesNarrowWindow, EveryWidthHoldsItsLayout) {
  kit::VirtualConsole console(kDescription, testing::kClock);
  testing::RunScript(console, GameWithCursorAt(GetParam(), Spot::TopLeft));
  ASSERT_TRUE(game.running) << console.Dump();
  const Place cursor{game.boardLeft + game.cursorColumn,
                     game.boardTop + game.cursorRow};
  narrow_window::ForEveryNarrowWidth(
      SmallWindowLayout, cursor,
      [&](const std::string& where, int columns,
          const kit::SmallWindowLayout& layout, const kit::WindowView& view) {
        EXPECT_EQ(
            small_window::LeftOut(
                console, layout, view,
                {place::UpperTitle(), place::LowerTitle(), place::KeyHelp()}),
            std::vector<Place>{})
            << where;
        EXPECT_EQ(view.ScrollsSideways(), place::Frame().width > columns)
            << where;
      });
}

INSTANTIATE_TEST_SUITE_P(EveryBoardSize, MinesNarrowWindow,
                         ::testing::Range(1, 9));

bool Shows(const std::vector<std::string>& rows, std::string_view text) {
  for (const std::string& row : rows) {
    if (row.find(text) != std::string::npos) return true;
  }
  return false;
}

// While no game runs, a narrow window that leaves out the key help shows
// the keys that start and quit instead; one that keeps the key help shows
// that, and no hint. Neither hides the frame's arrows where the board goes
// on below.
TEST(MinesNarrowKeyHint, ShowsWhereTheKeyHelpGivesWay) {
  struct Case {
    int boardSize;
    Size size;
    bool keyHelp;
    bool goesOnBelow;
  };
  for (const Case c :
       {Case{8, {40, 20}, false, true}, Case{8, {60, 24}, false, true},
        Case{4, {50, 30}, false, true}, Case{1, {60, 24}, true, false},
        Case{5, {50, 30}, true, false}, Case{1, {40, 20}, false, false}}) {
    kit::VirtualConsole idle(kDescription, testing::kClock);
    testing::RunScript(idle, testing::Menus("1", std::to_string(c.boardSize)));
    const std::vector<std::string> rows =
        idle.WindowRows(c.size.columns, c.size.rows);
    const std::string where = "board " + std::to_string(c.boardSize) + " at " +
                              std::to_string(c.size.columns) + "\n" +
                              Picture(idle, c.size);
    EXPECT_EQ(Shows(rows, "press f1 for new game"), c.keyHelp) << where;
    EXPECT_EQ(Shows(rows, "press f10 to quit"), c.keyHelp) << where;
    EXPECT_EQ(Shows(rows, "press f1 or esc 1"), !c.keyHelp) << where;
    EXPECT_EQ(Shows(rows, "press f10 or esc 0"), !c.keyHelp) << where;
    EXPECT_EQ(Shows(rows, "\x19"), c.goesOnBelow) << where;
  }
}

// The whole picture at 80 by 50 and more, every cell at its own place.
TEST(MinesNarrowWindow, TheFullWindowShowsTheWholePicture) {
  kit::VirtualConsole console(kDescription, testing::kClock);
  testing::RunScript(console, GameWithCursorAt(8, Spot::Middle));
  const std::vector<std::string> rows = console.WindowRows(80, 50);
  for (int row = 1; row <= 50; ++row) {
    EXPECT_EQ(rows[static_cast<size_t>(row - 1)], console.RowText(row)) << row;
  }
}

}  // namespace
}  // namespace mines
