// Where the chase lands in windows of 24, 30 and 50 rows: the side panel,
// the speech and status rows at fixed places, the city scrolled around the
// player; and every panel the small window keeps shows whole there.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "chase_play.h"
#include "chase_state.h"
#include "chase_test_support.h"
#include "city_map.h"
#include "screen_places.h"
#include "small_window_cells.h"
#include "small_window_layout.h"
#include "window_view.h"

namespace chase {
namespace {

using kit::Place;

kit::WindowView ViewOf(int windowRows, Place focus) {
  kit::WindowView view;
  if (windowRows < 50) {
    const kit::SmallWindowLayout layout = SmallWindowLayout(80, windowRows);
    view = kit::WindowView(layout, windowRows, layout.field.row);
  }
  view.Follow(focus);
  return view;
}

constexpr Place CityCell(int x, int y) {
  return {x + kScreenColumnOffset, y + kScreenRowOffset};
}

struct PanelCase {
  std::string name;
  Place screen;
  Place at24;
  Place at30;
  friend std::ostream& operator<<(std::ostream& out, const PanelCase& c) {
    return out << c.name;
  }
};

class ChaseSmallWindowPanel : public ::testing::TestWithParam<PanelCase> {};

// The panel stays put whether the player is at the top or the bottom.
TEST_P(ChaseSmallWindowPanel, StaysPut) {
  const PanelCase& c = GetParam();
  for (const Place player : {CityCell(1, 1), CityCell(57, 41)}) {
    EXPECT_EQ(ViewOf(24, player).WindowPlace(c.screen), c.at24);
    EXPECT_EQ(ViewOf(30, player).WindowPlace(c.screen), c.at30);
    EXPECT_EQ(ViewOf(50, player).WindowPlace(c.screen), c.screen);
  }
}

constexpr Place At(const kit::ScreenArea& area, int dx = 0, int dy = 0) {
  return {area.column + dx, area.row + dy};
}

INSTANTIATE_TEST_SUITE_P(
    , ChaseSmallWindowPanel,
    ::testing::Values(
        PanelCase{"SuppliesLabel", At(place::Supplies), {1, 1}, {1, 1}},
        PanelCase{"Supplies", At(place::Supplies, 1, 1), {2, 2}, {2, 2}},
        PanelCase{
            "SuppliesCorner", At(place::Supplies, 10, 2), {11, 3}, {11, 3}},
        PanelCase{"PetrolGauge", At(place::Petrol, 1, 1), {14, 2}, {14, 2}},
        PanelCase{
            "PetrolWarningEnd", At(place::Petrol, 19, 1), {32, 2}, {32, 2}},
        PanelCase{"CoffeeGauge", At(place::Coffee, 1, 1), {35, 2}, {35, 2}},
        PanelCase{"CoffeeWarning",
                  {place::kWarningColumn, place::Coffee.row + 1},
                  {46, 2},
                  {46, 2}},
        PanelCase{"KopCount",
                  {place::kKopCountColumn, place::KopCount.row},
                  {70, 1},
                  {70, 1}},
        PanelCase{"SkillNumber",
                  {place::kSkillColumn, place::SkillNumber.row},
                  {62, 2},
                  {62, 2}},
        PanelCase{"SkillName", At(place::SkillName), {67, 2}, {67, 2}},
        PanelCase{"SkillNameEnd", At(place::SkillName, 11), {78, 2}, {78, 2}},
        PanelCase{"CityName", At(place::CityName), {55, 3}, {55, 3}},
        PanelCase{"SpeechRow", At(place::SpeechRow), {1, 23}, {1, 29}},
        PanelCase{"StatusRow", At(place::StatusRow), {1, 24}, {1, 30}},
        PanelCase{"StatusRowBeforeNeighbourCodes",
                  At(place::StatusRow, 55),
                  {56, 24},
                  {56, 30}},
        PanelCase{
            "NeighbourCodes", At(place::NeighbourCodes), {57, 24}, {57, 30}},
        PanelCase{"NeighbourCodesEnd",
                  At(place::NeighbourCodes, 23),
                  {80, 24},
                  {80, 30}}),
    testing::CaseName());

struct FocusCase {
  std::string name;
  int windowRows;
  Place player;  // city cell
  Place playerAt;
  // The window row of the city's first row; none: scrolled out of view.
  std::optional<int> firstCityRowAt;
  friend std::ostream& operator<<(std::ostream& out, const FocusCase& c) {
    return out << c.name;
  }
};

class ChaseSmallWindowFocus : public ::testing::TestWithParam<FocusCase> {};

TEST_P(ChaseSmallWindowFocus, KeepsThePlayerInView) {
  const FocusCase& c = GetParam();
  const kit::WindowView view =
      ViewOf(c.windowRows, CityCell(c.player.column, c.player.row));
  EXPECT_EQ(view.WindowPlace(CityCell(c.player.column, c.player.row)),
            c.playerAt);
  const std::optional<Place> firstRow = view.WindowPlace(CityCell(1, 1));
  EXPECT_EQ(firstRow ? std::optional<int>(firstRow->row) : std::nullopt,
            c.firstCityRowAt);
}

INSTANTIATE_TEST_SUITE_P(
    , ChaseSmallWindowFocus,
    ::testing::Values(
        FocusCase{"TopLeftAt24", 24, {1, 1}, {23, 5}, 5},
        FocusCase{"TopRightAt24", 24, {57, 1}, {79, 5}, 5},
        FocusCase{"MiddleAt24", 24, {29, 21}, {51, 19}, std::nullopt},
        FocusCase{"BottomLeftAt24", 24, {1, 41}, {23, 21}, std::nullopt},
        FocusCase{"BottomRightAt24", 24, {57, 41}, {79, 21}, std::nullopt},
        FocusCase{"MiddleAt30", 30, {29, 21}, {51, 25}, 5},
        FocusCase{"BottomAt30", 30, {1, 41}, {23, 27}, std::nullopt},
        FocusCase{"BottomAt50", 50, {1, 41}, {23, 44}, 4},
        // Under a multiplexer's status line, and the fewest rows that play.
        FocusCase{"MiddleAt23", 23, {29, 21}, {51, 18}, std::nullopt},
        FocusCase{"TopLeftAt20", 20, {1, 1}, {23, 5}, 5},
        FocusCase{"MiddleAt20", 20, {29, 21}, {51, 15}, std::nullopt},
        FocusCase{"BottomRightAt20", 20, {57, 41}, {79, 17}, std::nullopt}),
    testing::CaseName());

// The whole screen of a chase under way, with its speech, its gauges'
// warnings, F3's values and a status text: each cell the panel writes
// shows in the small window, but for the title and the key help.
class ChaseSmallWindowCells : public testing::ChaseTest {};

TEST_F(ChaseSmallWindowCells, EveryPanelShowsWhole) {
  console.Type("n").Key(kit::scan::F5, 8).Key(kit::scan::F1);
  for (int step = 0; step < 6; ++step) console.Key(kit::scan::Down);
  console.Key(kit::scan::F3).Key(kit::scan::F10);
  ResetState();
  RunWholeProgram();
  ASSERT_TRUE(state.running) << console.Dump();
  for (const int windowRows : {20, 23, 24, 30, 49}) {
    const kit::SmallWindowLayout layout = SmallWindowLayout(80, windowRows);
    for (const Place player : {CityCell(1, 1), CityCell(57, 41)}) {
      const kit::WindowView view =
          small_window::Opened(layout, windowRows, player);
      EXPECT_EQ(small_window::LeftOut(console, layout, view,
                                      {place::Title, place::KeyHelp}),
                std::vector<Place>{})
          << windowRows << " rows\n"
          << console.Dump();
    }
  }
}

// Columns 1 to 21 (left of the city) of window rows 5 to 9.
std::vector<std::string> LeftOfTheCity(const std::vector<std::string>& rows) {
  std::vector<std::string> margin;
  for (size_t row = 4; row < 9; ++row) {
    std::string text = rows[row].substr(0, 21);
    text.erase(text.find_last_not_of(' ') + 1);
    margin.push_back(text);
  }
  return margin;
}

const std::vector<std::string> kKeyHint{"hit f1 or esc 1", "for new game", "",
                                        "hit f10 or esc 0", "to quit game"};
const std::vector<std::string> kNoHint(5, "");

// While no chase runs, a small window shows the keys that start one and
// that quit, left of the city; a chase takes the hint away, and its end
// (an arrest here) brings it back. The 50-row screen never holds it.
using ChaseKeyHint = testing::ChaseTest;

TEST_F(ChaseKeyHint, ShowsWhileNoChaseRuns) {
  console.Type("n");
  RunWholeProgram();
  EXPECT_EQ(LeftOfTheCity(console.WindowRows(24)), kKeyHint) << console.Dump();
  EXPECT_EQ(LeftOfTheCity(console.WindowRows(20)), kKeyHint);
  for (int row = 1; row <= 50; ++row) {
    EXPECT_EQ(console.RowText(row).find("esc"), std::string::npos) << row;
  }
}

TEST_F(ChaseKeyHint, GoesWhileAChaseRunsAndComesBackAfterAnArrest) {
  kit::VirtualConsole running(kDescription);
  running.Type("n").Key(kit::scan::F1);
  ResetState();
  running.Run(RunProgram);
  ASSERT_TRUE(state.running);
  EXPECT_EQ(LeftOfTheCity(running.WindowRows(24)), kNoHint) << running.Dump();

  ResetState();
  console.Key(kit::scan::Right);
  Run([&] {
    testing::OpenCity();
    StartGame(true);
    testing::ClearKops();
    SetCityCell(2, 1, cell::KopEntrance);
    state.weed = 1;
    RunChase();
  });
  ASSERT_FALSE(state.running) << console.Dump();
  EXPECT_EQ(LeftOfTheCity(console.WindowRows(24)), kKeyHint) << console.Dump();
}

}  // namespace
}  // namespace chase
