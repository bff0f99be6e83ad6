// The side panel, the gauges with their warnings, the supplies row, the
// skill, the city name and the speech row.
#include "chase_test_support.h"
#include "gauges.h"
#include "screen_picture.h"
#include "side_panel.h"

namespace chase::testing {
namespace {

using Panel = ChaseTest;

// Columns 1 to 20 of rows 1 to 45, all in the panel's color 9.
TEST_F(Panel, FixedTextsStandAtTheirPlaces) {
  Run([&] { OpenCity(); });
  const std::vector<std::string> expected{
      // clang-format off
      "",
      "",
      ">>> p e l m i n d o",
      "",
      "",
      "supplies──┐",
      " ........ │",
      "──────────┘",
      "petrol────┐",
      " ........ │",
      "──────────┘",
      "coffee────┐",
      " ........ │",
      "──────────┘",
      "",
      "kops chasin u:",
      "",
      "skill: (04)",
      "       tis a breeze",
      "",
      "",
      "",
      "",
      "",
      "",
      "",
      "",
      "",
      "",
      "",
      "",
      "",
      "",
      "",
      "",
      "",
      "",
      "hit f1 for new game",
      "",
      "hit f5 to chg skill",
      "",
      "hit f8 to stop game",
      "",
      "hit f10 to quit game",
      "",
      // clang-format on
  };
  // The texts are compared without trailing blanks: an empty string stands for a row whose first
  // 20 columns are blank.
  screen_picture::ExpectRows(screen_picture::Rows(console, 1, 1, 20, 45),
                             expected, 1);
  for (int row = 1; row <= 45; ++row) {
    const std::string& text = expected[static_cast<size_t>(row - 1)];
    if (text.empty()) continue;
    // Only spaces can come before the first visible character, so its byte index is also its cell
    // index, though the frames behind it take several bytes per character. Row 19 starts with
    // seven spaces, which gives column 8.
    const int column = static_cast<int>(text.find_first_not_of(' ')) + 1;
    EXPECT_EQ(console.ColorAt(column, row), 9) << "row " << row;
  }
}

// Where the terminal may keep function keys for itself, the row below the
// keys that start and quit says the second way to type them, in the
// panel's color; every other row is as in any other terminal.
TEST_F(Panel, EscWayStandsBelowTheKeysThatStartAndQuit) {
  kit::VirtualConsole taken{kDescription, {12, 0, 0, 0}};
  taken.SetFunctionKeysMayBeTaken(true);
  taken.Run([&] { OpenCity(); });
  // Both runs work on the same global state, so it goes back to its start here; otherwise the
  // second screen could differ for reasons other than the function keys.
  ResetState();
  Run([&] { OpenCity(); });
  for (int row = 1; row <= 50; ++row) {
    // Row 39 lies right below "hit f1 for new game" in row 38, and row 45 right below "hit f10 to
    // quit game" in row 44.
    if (row == 39 || row == 45) {
      EXPECT_EQ(console.Text(1, row, 21), std::string(21, ' '));
      EXPECT_EQ(taken.Text(1, row, 21),
                row == 39 ? "    or esc 1         " : "    or esc 0         ");
      EXPECT_EQ(taken.ColorAt(5, row), 9) << "row " << row;
    } else {
      EXPECT_EQ(taken.RowText(row), console.RowText(row)) << "row " << row;
    }
  }
}

// One gauge reading and what both gauges must show for it. The block counts fit one block for each
// full 250 units: 2220 gives 8, 750 gives 3 and 749 gives 2.
struct GaugeCase {
  uint16_t level;
  uint16_t use;
  int blocks;
  std::string warning;  // eight places from column 13
  bool blinks;
  friend std::ostream& operator<<(std::ostream& out, const GaugeCase& c) {
    return out << "level " << c.level << ", use " << c.use;
  }
};

// ChaseTest is already a test fixture, so the parameter comes in through WithParamInterface;
// TestWithParam would add a second Test base.
class GaugeLevels : public ChaseTest,
                    public ::testing::WithParamInterface<GaugeCase> {};

TEST_P(GaugeLevels, ShowBlocksAndWarning) {
  const GaugeCase& current = GetParam();
  Run([&] {
    OpenCity();
    // Warnings are drawn only while a chase runs, so without this the cases with a warning would
    // fail.
    state.running = true;
    // Both gauges get the same values, so one loop over rows 10 and 13 can check them alike.
    state.petrol = state.coffee = current.level;
    state.petrolUse = state.coffeeUse = current.use;
    DrawGauges();
  });
  const GaugeCase& c = GetParam();
  for (int row : {10, 13}) {
    const std::string gauge =
        std::string(static_cast<size_t>(c.blocks), '\xB1') +
        std::string(static_cast<size_t>(8 - c.blocks), '.');
    EXPECT_EQ(console.Text(2, row, 8), gauge);
    // Column 2 holds a block only if there is at least one, and column 9 holds a dot unless all
    // eight are filled, so each color is checked only where its glyph stands.
    if (c.blocks > 0) {
      EXPECT_EQ(console.ColorAt(2, row), 4);
    }
    if (c.blocks < 8) {
      EXPECT_EQ(console.ColorAt(9, row), 9);
    }
    EXPECT_EQ(console.Text(13, row, 8), c.warning);
    EXPECT_EQ(console.ColorAt(13, row), 12);
    EXPECT_EQ(console.BlinksAt(13, row), c.blinks);
  }
}

// The cases sit on the edges: 750 is still without a warning and 749 is low; with a use of 5, a
// level of 5 is empty but 6 is only low. A level of 1 with no use is low, not empty.
INSTANTIATE_TEST_SUITE_P(
    Chase, GaugeLevels,
    ::testing::Values(GaugeCase{2220, 2, 8, "        ", false},
                      GaugeCase{750, 2, 3, "        ", false},
                      GaugeCase{749, 2, 2, "(low!)  ", true},
                      GaugeCase{5, 5, 0, "(empty!)", true},
                      GaugeCase{6, 5, 0, "(low!)  ", true},
                      GaugeCase{1, 0, 0, "(low!)  ", true}));

TEST_F(Panel, WarningsAreLeftAloneWhileNoChaseRuns) {
  Run([&] {
    OpenCity();
    state.running = true;
    state.petrol = 700;
    state.coffee = 2220;
    state.petrolUse = 2;
    DrawGauges();
    // From here the levels swap roles: the blocks must follow them, while petrol keeps its old
    // "(low!)" at 2220 and coffee gets no warning at 2.
    state.running = false;
    state.petrol = 2220;
    state.coffee = 2;
    DrawGauges();
  });
  EXPECT_EQ(console.Text(2, 10, 8), std::string(8, '\xB1'));
  EXPECT_EQ(console.Text(13, 10, 6), "(low!)");
  EXPECT_EQ(console.Text(2, 13, 8), "........");
  EXPECT_EQ(console.Text(13, 13, 8), "        ");
}

TEST_F(Panel, SuppliesRowAndKopCount) {
  Run([&] {
    OpenCity();
    state.money = 1;
    state.matches = 2;
    state.weed = 1;
    state.kopCount = 7;
    // This one call also brings the supplies row and the kop count up to date.
    DrawGauges();
  });
  EXPECT_EQ(console.Text(1, 7, 11), " $.\x13\x13..\xF7. \xB3");
  // Each supply has two places and fills them from the left; a place not filled is a dot in the
  // panel's color 9. One money gives a glyph in column 2 and a dot in column 3.
  const std::pair<int, int> colors[] = {{2, 2}, {3, 9}, {4, 12}, {5, 12},
                                        {6, 9}, {7, 9}, {8, 2},  {9, 9}};
  for (auto [column, color] : colors)
    EXPECT_EQ(console.ColorAt(column, 7), color) << column;
  // The count is right-aligned in two places, so a single digit stands in column 17.
  EXPECT_EQ(console.Text(16, 16, 2), " 7");
  EXPECT_EQ(console.ColorAt(17, 16), 9);
}

TEST_F(Panel, FullSuppliesShowTheirGlyphs) {
  Run([&] {
    OpenCity();
    state.money = state.matches = state.bong = state.weed = 2;
    DrawSupplies();
  });
  EXPECT_EQ(console.Text(2, 7, 8), "$$\x13\x13\xC7\xC7\xF7\xF7");
  EXPECT_EQ(console.ColorAt(6, 7), 14);
}

TEST_F(Panel, SkillAndCityName) {
  Run([&] {
    OpenCity();
    state.skill = 12;
    ShowSkill();
    state.cityIndex = 16;
    ShowCityName();
  });
  EXPECT_EQ(console.Text(1, 18, 11), "skill: (12)");
  EXPECT_EQ(console.Text(8, 19, 12), "xxxxxxxxxxxx");
  // The name is padded to 20 places, so a shorter name covers all of a longer one before it.
  EXPECT_EQ(console.Text(25, 46, 20), "frankfurt, germany  ");
  EXPECT_EQ(console.ColorAt(25, 46), 9);
}

TEST_F(Panel, SpeechRowShowsWhoSaysWhatAndBlanksOnEmptyText) {
  Run([&] {
    OpenCity();
    ShowSpeech("petrol_man",
               "one $ gets you half a tank of petrol. press b to buy.");
  });
  const std::string line =
      ">> petrol_man says: \"one $ gets you half a tank of petrol. press b to "
      "buy.\"";
  // Guards the expected text itself, which is split over two literals: 3 for the arrows, 10 for
  // the name, 8 up to the opening quote, 53 for the speech and 1 for the closing quote.
  EXPECT_EQ(line.size(), 75u);
  EXPECT_EQ(console.RowText(49), line);
  EXPECT_EQ(console.ColorAt(1, 49), 15);

  kit::VirtualConsole again(kDescription);
  again.Run([&] {
    OpenCity();
    ShowSpeech("kop", "hi.  how can we help you?");
    // An empty text clears the whole row, speaker included, instead of showing empty quotes.
    ShowSpeech("kop", "");
  });
  EXPECT_EQ(again.RowText(49), "");
}

TEST(ChaseNames, HaveTheirFixedWidths) {
  for (std::string_view name : kSkillNames) EXPECT_EQ(name.size(), 12u) << name;
  // Starts at 1, so entry 0 is not held to the width.
  for (size_t i = 1; i < kCityNames.size(); ++i)
    EXPECT_EQ(kCityNames[i].size(), 20u) << kCityNames[i];
}

}  // namespace
}  // namespace chase::testing
