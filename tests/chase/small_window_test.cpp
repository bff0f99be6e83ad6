// Where the chase lands in windows of 24, 30 and 50 rows: the side panel,
// the speech and status rows at fixed places, the city scrolled around the
// player.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "chase_state.h"
#include "chase_test_support.h"
#include "small_window_layout.h"
#include "window_view.h"

namespace chase {
namespace {

using kit::Place;

kit::WindowView ViewOf(int windowRows, Place focus) {
  kit::WindowView view;
  if (windowRows < 50) {
    const kit::SmallWindowLayout layout = SmallWindowLayout(windowRows);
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

INSTANTIATE_TEST_SUITE_P(
    , ChaseSmallWindowPanel,
    ::testing::Values(PanelCase{"SuppliesLabel", {1, 6}, {1, 1}, {1, 1}},
                      PanelCase{"Supplies", {2, 7}, {2, 2}, {2, 2}},
                      PanelCase{"SuppliesCorner", {11, 8}, {11, 3}, {11, 3}},
                      PanelCase{"PetrolGauge", {2, 10}, {14, 2}, {14, 2}},
                      PanelCase{"PetrolWarningEnd", {20, 10}, {32, 2}, {32, 2}},
                      PanelCase{"CoffeeGauge", {2, 13}, {35, 2}, {35, 2}},
                      PanelCase{"CoffeeWarning", {13, 13}, {46, 2}, {46, 2}},
                      PanelCase{"KopCount", {16, 16}, {70, 1}, {70, 1}},
                      PanelCase{"SkillNumber", {8, 18}, {62, 2}, {62, 2}},
                      PanelCase{"SkillName", {8, 19}, {67, 2}, {67, 2}},
                      PanelCase{"SkillNameEnd", {19, 19}, {78, 2}, {78, 2}},
                      PanelCase{"CityName", {25, 46}, {55, 3}, {55, 3}},
                      PanelCase{"SpeechRow", {1, 49}, {1, 23}, {1, 29}},
                      PanelCase{"StatusRowEnd", {80, 50}, {80, 24}, {80, 30}}),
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
        FocusCase{"BottomAt50", 50, {1, 41}, {23, 44}, 4}),
    testing::CaseName());

}  // namespace
}  // namespace chase
