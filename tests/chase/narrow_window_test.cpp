// The chase in windows narrower than 80 columns, at 60 by 24, 50 by 30 and
// 40 by 20 (and the 59 columns of half a 120-column screen): cell by cell
// what the 80 by 50 picture holds, the panel's supplies, gauges, kops and
// skill, the speech and status rows and F3's values always whole, the city
// scrolling sideways only below 59 columns and keeping the player in view,
// and the hint of the keys while no chase runs.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "chase_play.h"
#include "chase_state.h"
#include "chase_test_support.h"
#include "narrow_window_cells.h"
#include "screen_places.h"
#include "small_window_cells.h"
#include "small_window_layout.h"
#include "window_view.h"

namespace chase {
namespace {

using kit::Place;
using narrow_window::Differences;
using narrow_window::Picture;
using narrow_window::Size;

constexpr Size kNarrowSizes[] = {{60, 24}, {59, 40}, {50, 30}, {40, 20}};

constexpr Place CityCell(int x, int y) {
  return {x + kScreenColumnOffset, y + kScreenRowOffset};
}

// A chase under way with its speech, a gauge's warning, F3's values and
// the quit question on the status row.
class ChaseNarrowWindow : public testing::ChaseTest {
 protected:
  void PlayAWhile(int rightSteps) {
    console.Type("n").Key(kit::scan::F5, 8).Key(kit::scan::F1);
    for (int step = 0; step < 6; ++step) console.Key(kit::scan::Down);
    for (int step = 0; step < rightSteps; ++step) {
      console.Key(kit::scan::Right);
    }
    console.Key(kit::scan::F3).Key(kit::scan::F10);
    ResetState();
    RunWholeProgram();
  }
};

TEST_F(ChaseNarrowWindow, ShowsThePictureCellByCell) {
  PlayAWhile(0);
  ASSERT_TRUE(state.running) << console.Dump();
  const Place player = CityCell(state.playerX, state.playerY);
  for (const Size size : kNarrowSizes) {
    const kit::SmallWindowLayout layout =
        SmallWindowLayout(size.columns, size.rows);
    const kit::WindowView view =
        small_window::Opened(layout, size.columns, size.rows, player);
    const std::string where = std::to_string(size.columns) + " by " +
                              std::to_string(size.rows) + "\n" +
                              Picture(console, size);
    EXPECT_EQ(Differences(console, view, size, place::CityFrame), "") << where;
    ASSERT_TRUE(view.WindowPlace(player).has_value()) << where;
    // The title, the key help and, where the rows have no room for it, the
    // city's name give way; every other panel cell shows.
    std::vector<Place> missing;
    for (const Place cell : small_window::LeftOut(
             console, layout, view, {place::Title, place::KeyHelp})) {
      if (!kit::Contains(place::CityName, cell) || size.columns >= 65) {
        missing.push_back(cell);
      }
    }
    EXPECT_EQ(missing, std::vector<Place>{}) << where;
    EXPECT_EQ(view.ScrollsSideways(), size.columns < place::CityFrame.width)
        << where;
  }
}

// Every width from 40 to 79 at a few heights: nothing of the layout meets
// anything else of it or reaches past the window, every panel cell but the
// title's, the key help's and, below 65 columns, the city name's shows, and
// so does the player.
TEST_F(ChaseNarrowWindow, EveryWidthHoldsItsLayout) {
  PlayAWhile(0);
  ASSERT_TRUE(state.running) << console.Dump();
  const Place player = CityCell(state.playerX, state.playerY);
  narrow_window::ForEveryNarrowWidth(
      SmallWindowLayout, player,
      [&](const std::string& where, int columns,
          const kit::SmallWindowLayout& layout, const kit::WindowView& view) {
        std::vector<Place> missing;
        for (const Place cell : small_window::LeftOut(
                 console, layout, view, {place::Title, place::KeyHelp})) {
          if (!kit::Contains(place::CityName, cell) || columns >= 65) {
            missing.push_back(cell);
          }
        }
        EXPECT_EQ(missing, std::vector<Place>{}) << where;
      });
}

// Wherever the player goes, the city follows: the player shows inside the
// frame's sides, and the sides say where the city goes on.
TEST(ChaseNarrowFocus, KeepsThePlayerInView) {
  for (const Size size : kNarrowSizes) {
    const kit::SmallWindowLayout layout =
        SmallWindowLayout(size.columns, size.rows);
    for (const Place cell : {Place{1, 1}, Place{57, 1}, Place{29, 21},
                             Place{1, 41}, Place{57, 41}}) {
      const Place player = CityCell(cell.column, cell.row);
      const kit::WindowView view =
          small_window::Opened(layout, size.columns, size.rows, player);
      const std::optional<Place> at = view.WindowPlace(player);
      ASSERT_TRUE(at.has_value()) << size.columns << " " << cell.column;
      EXPECT_GT(at->column, 1);
      EXPECT_LT(at->column, size.columns);
      if (!view.ScrollsSideways() || cell.column == 29) continue;
      // At the west edge the city goes on east only, and the other way.
      EXPECT_EQ(view.MoreLeft(), cell.column == 57) << size.columns;
      EXPECT_EQ(view.MoreRight(), cell.column == 1) << size.columns;
    }
  }
}

// While no chase runs, every narrow window shows the keys that start and
// quit, across the last rows of the city's view; a chase takes them away.
TEST_F(ChaseNarrowWindow, ShowsTheKeyHintWhileNoChaseRuns) {
  console.Type("n");
  RunWholeProgram();
  for (const Size size : kNarrowSizes) {
    const std::vector<std::string> rows =
        console.WindowRows(size.columns, size.rows);
    const std::string where = Picture(console, size);
    const kit::SmallWindowLayout layout =
        SmallWindowLayout(size.columns, size.rows);
    // The two rows above the city's last row in view, away from the
    // player's start at the city's top left; that row keeps its arrows
    // where the city goes on below.
    const size_t last = rows.size() - 1 - static_cast<size_t>(layout.rowsBelow);
    EXPECT_EQ(rows[last - 2], "hit f1 or esc 1 for new game") << where;
    EXPECT_EQ(rows[last - 1], "hit f10 or esc 0 to quit game") << where;
    EXPECT_EQ(rows[last].substr(0, 1), "\x19") << where;
    EXPECT_EQ(rows[static_cast<size_t>(layout.rowsAbove)].substr(0, 1), "\xDA")
        << "the frame's corner at the top, where the player starts";
  }
  kit::VirtualConsole running(kDescription);
  running.Type("n").Key(kit::scan::F1);
  ResetState();
  running.Run(RunProgram);
  ASSERT_TRUE(state.running);
  for (const std::string& row : running.WindowRows(40, 20)) {
    EXPECT_EQ(row.find("esc"), std::string::npos) << row;
  }
}

// The whole picture at 80 by 50, every cell at its own place.
TEST_F(ChaseNarrowWindow, TheFullWindowShowsTheWholePicture) {
  PlayAWhile(3);
  const std::vector<std::string> rows = console.WindowRows(80, 50);
  for (int row = 1; row <= 50; ++row) {
    EXPECT_EQ(rows[static_cast<size_t>(row - 1)], console.RowText(row)) << row;
  }
}

}  // namespace
}  // namespace chase
