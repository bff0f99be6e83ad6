// The whole program: start-up texts, the introduction, the playing screen,
// a new game and the goodbye.
#include "chase_test_support.h"
#include "screen_picture.h"
#include "side_panel.h"

namespace chase::testing {
namespace {

using ChaseStart = ChaseTest;

// The transcript up to the switch to 50 rows, as it reads: the banner (its
// credit line is checked apart), the pool's progress, the question and the
// introduction, then the prompt for Enter.
const std::vector<std::string> kStartTranscript = {
    // clang-format off
    "",
    "pelmindo - a classic chinese game mixed with a zarvo pasttime.",
    "              version 0.4.2-beta",
    "(the credit line)",
    "",
    "initializing random data ..",
    "done.",
    "",
    "do you want to read the introduction (y/n):",
    "",
    "welcome to pelmindo.  your mission is to go around the city and collect",
    "the party supplies.  you must get a pair of three different items: the",
    "matches, the bong, and the weed.  money is available so you can buy coffee",
    "and petrol when you need it.  don't run out or you will be trapped by kops!",
    "all of your supplies are hidden around the city under a question mark.",
    "",
    "when you collect all the items, go into the zarvo house, represented by \"T\".",
    "",
    "however, beware!  the kops are chasing you.  you must move quickly.  the",
    "longer you take, the more kops will be chasing after you. (fuck them and",
    "their law!)",
    "",
    "use the arrow keys to move your player, represented by a \"t\".  watch out",
    "for the kops, represented by a \"k\".  press f1 to start a new game, press",
    "f5 to toggle the skill level, press f9 to stop the current game, and press",
    "f10 to exit the game (quit to dos).",
    "",
    "press enter:",
    // clang-format on
};

// The 50-row screen before the first game: the panel left of the framed
// city, whose 140 blocks stand on the streets, with the tunnel's openings
// in the frame at rows 23 to 25; no fuel, no kops, skill 4.
const std::vector<std::string> kStartScreen = {
    // clang-format off
    "",
    "",
    ">>> p e l m i n d o  ┌─────────────────────────────────────────────────────────┐",
    "                     │                                                         │",
    "                     │ ┌─┐ ┌─┐ ┌─┐ ┌─┐ ┌─┐ ┌─┐ ┌─┐ ┌─┐ ┌─┐ ┌─┐ ┌─┐ ┌─┐ ┌─┐ ┌─┐ │",
    "supplies──┐          │ │ │ │ │ │ │ │ │ │ │ │ │ │ │ │ │ │ │ │ │ │ │ │ │ │ │ │ │ │",
    " ........ │          │ └─┘ └─┘ └─┘ └─┘ └─┘ └─┘ └─┘ └─┘ └─┘ └─┘ └─┘ └─┘ └─┘ └─┘ │",
    "──────────┘          │                                                         │",
    "petrol────┐          │ ┌─┐ ┌─┐ ┌─┐ ┌─┐ ┌─┐ ┌─┐ ┌─┐ ┌─┐ ┌─┐ ┌─┐ ┌─┐ ┌─┐ ┌─┐ ┌─┐ │",
    " ........ │          │ │ │ │ │ │ │ │ │ │ │ │ │ │ │ │ │ │ │ │ │ │ │ │ │ │ │ │ │ │",
    "──────────┘          │ └─┘ └─┘ └─┘ └─┘ └─┘ └─┘ └─┘ └─┘ └─┘ └─┘ └─┘ └─┘ └─┘ └─┘ │",
    "coffee────┐          │                                                         │",
    " ........ │          │ ┌─┐ ┌─┐ ┌─┐ ┌─┐ ┌─┐ ┌─┐ ┌─┐ ┌─┐ ┌─┐ ┌─┐ ┌─┐ ┌─┐ ┌─┐ ┌─┐ │",
    "──────────┘          │ │ │ │ │ │ │ │ │ │ │ │ │ │ │ │ │ │ │ │ │ │ │ │ │ │ │ │ │ │",
    "                     │ └─┘ └─┘ └─┘ └─┘ └─┘ └─┘ └─┘ └─┘ └─┘ └─┘ └─┘ └─┘ └─┘ └─┘ │",
    "kops chasin u:  0    │                                                         │",
    "                     │ ┌─┐ ┌─┐ ┌─┐ ┌─┐ ┌─┐ ┌─┐ ┌─┐ ┌─┐ ┌─┐ ┌─┐ ┌─┐ ┌─┐ ┌─┐ ┌─┐ │",
    "skill: (04)          │ │ │ │ │ │ │ │ │ │ │ │ │ │ │ │ │ │ │ │ │ │ │ │ │ │ │ │ │ │",
    "       tis a breeze  │ └─┘ └─┘ └─┘ └─┘ └─┘ └─┘ └─┘ └─┘ └─┘ └─┘ └─┘ └─┘ └─┘ └─┘ │",
    "                     │                                                         │",
    "                     │ ┌─┐ ┌─┐ ┌─┐ ┌─┐ ┌─┐ ┌─┐ ┌─┐ ┌─┐ ┌─┐ ┌─┐ ┌─┐ ┌─┐ ┌─┐ ┌─┐ │",
    "                     │ │ │ │ │ │ │ │ │ │ │ │ │ │ │ │ │ │ │ │ │ │ │ │ │ │ │ │ │ │",
    "                     ┘ └─┘ └─┘ └─┘ └─┘ └─┘ └─┘ └─┘ └─┘ └─┘ └─┘ └─┘ └─┘ └─┘ └─┘ └",
    "",
    "                     ┐ ┌─┐ ┌─┐ ┌─┐ ┌─┐ ┌─┐ ┌─┐ ┌─┐ ┌─┐ ┌─┐ ┌─┐ ┌─┐ ┌─┐ ┌─┐ ┌─┐ ┌",
    "                     │ │ │ │ │ │ │ │ │ │ │ │ │ │ │ │ │ │ │ │ │ │ │ │ │ │ │ │ │ │",
    "                     │ └─┘ └─┘ └─┘ └─┘ └─┘ └─┘ └─┘ └─┘ └─┘ └─┘ └─┘ └─┘ └─┘ └─┘ │",
    "                     │                                                         │",
    "                     │ ┌─┐ ┌─┐ ┌─┐ ┌─┐ ┌─┐ ┌─┐ ┌─┐ ┌─┐ ┌─┐ ┌─┐ ┌─┐ ┌─┐ ┌─┐ ┌─┐ │",
    "                     │ │ │ │ │ │ │ │ │ │ │ │ │ │ │ │ │ │ │ │ │ │ │ │ │ │ │ │ │ │",
    "                     │ └─┘ └─┘ └─┘ └─┘ └─┘ └─┘ └─┘ └─┘ └─┘ └─┘ └─┘ └─┘ └─┘ └─┘ │",
    "                     │                                                         │",
    "                     │ ┌─┐ ┌─┐ ┌─┐ ┌─┐ ┌─┐ ┌─┐ ┌─┐ ┌─┐ ┌─┐ ┌─┐ ┌─┐ ┌─┐ ┌─┐ ┌─┐ │",
    "                     │ │ │ │ │ │ │ │ │ │ │ │ │ │ │ │ │ │ │ │ │ │ │ │ │ │ │ │ │ │",
    "                     │ └─┘ └─┘ └─┘ └─┘ └─┘ └─┘ └─┘ └─┘ └─┘ └─┘ └─┘ └─┘ └─┘ └─┘ │",
    "                     │                                                         │",
    "                     │ ┌─┐ ┌─┐ ┌─┐ ┌─┐ ┌─┐ ┌─┐ ┌─┐ ┌─┐ ┌─┐ ┌─┐ ┌─┐ ┌─┐ ┌─┐ ┌─┐ │",
    "hit f1 for new game  │ │ │ │ │ │ │ │ │ │ │ │ │ │ │ │ │ │ │ │ │ │ │ │ │ │ │ │ │ │",
    "                     │ └─┘ └─┘ └─┘ └─┘ └─┘ └─┘ └─┘ └─┘ └─┘ └─┘ └─┘ └─┘ └─┘ └─┘ │",
    "hit f5 to chg skill  │                                                         │",
    "                     │ ┌─┐ ┌─┐ ┌─┐ ┌─┐ ┌─┐ ┌─┐ ┌─┐ ┌─┐ ┌─┐ ┌─┐ ┌─┐ ┌─┐ ┌─┐ ┌─┐ │",
    "hit f8 to stop game  │ │ │ │ │ │ │ │ │ │ │ │ │ │ │ │ │ │ │ │ │ │ │ │ │ │ │ │ │ │",
    "                     │ └─┘ └─┘ └─┘ └─┘ └─┘ └─┘ └─┘ └─┘ └─┘ └─┘ └─┘ └─┘ └─┘ └─┘ │",
    "hit f10 to quit game │                                                         │",
    "                     └─────────────────────────────────────────────────────────┘",
    "",
    "",
    "",
    "",
    "",
    // clang-format on
};

TEST_F(ChaseStart, BannerPoolAndIntroductionThenTheCity) {
  // The y asks for the introduction, and the empty line is the Enter that its last prompt waits
  // for before the 50-row screen comes up.
  console.Type("y").TypeLine("");
  const kit::RunResult result = RunWholeProgram();
  EXPECT_TRUE(result.scriptEnded);
  std::vector<std::string> lines = console.TranscriptLines();
  // The number of lines is asserted first, because lines[3] is used by index below and a missing
  // line would shift all the rows after it in the comparison.
  ASSERT_EQ(lines.size(), kStartTranscript.size());
  // The credit line is checked only for where it starts, after 14 blanks like the version line
  // above it. The placeholder from kStartTranscript then takes its place, so that the whole
  // transcript can be compared in one go.
  EXPECT_EQ(lines[3].find_first_not_of(' '), 14u) << "the credit line";
  lines[3] = "(the credit line)";
  screen_picture::ExpectRows(lines, kStartTranscript, 1);

  EXPECT_EQ(console.Rows(), 50);
  // The full 80 by 50 screen is compared, blank rows included, so text left over from the
  // introduction would fail here too.
  screen_picture::ExpectRows(screen_picture::Rows(console, 1, 1, 80, 50),
                             kStartScreen, 1);
  EXPECT_EQ(state.skill, 4);
  EXPECT_FALSE(state.running);
  // The cursor counts the pool's entries from 1. Where it starts depends on the clock, so only its
  // range is checked here.
  EXPECT_GE(poolCursor, 1);
  EXPECT_LE(poolCursor, 7500);
}

TEST_F(ChaseStart, WithoutTheIntroductionTheCityFollowsAtOnce) {
  console.Type("n");
  RunWholeProgram();
  const std::vector<std::string> lines = console.TranscriptLines();
  ASSERT_GE(lines.size(), 9u);
  // Index 8 is the question, the last line that both answers have in common. Index 10 of the full
  // transcript is the first line of the introduction, and its absence stands for that of the whole
  // text.
  EXPECT_EQ(lines[8], "do you want to read the introduction (y/n):");
  for (const std::string& line : lines) EXPECT_NE(line, kStartTranscript[10]);
  EXPECT_EQ(console.Rows(), 50);
}

TEST_F(ChaseStart, TheSeedFollowsTheClockOnce) {
  console.Type("n");
  RunWholeProgram();
  // Both values are copied here because the runs below build the pool and set the cursor anew.
  const uint16_t firstCursor = poolCursor;
  const Coordinate firstEntry = coordinatePool.entries[0];

  ResetState();
  // A second run at the same time of day must deal the same pool and start at the same cursor. The
  // match holds only while the fixture's console starts its clock at this time too.
  kit::VirtualConsole same(kDescription, {12, 0, 0, 0});
  same.Type("n");
  same.Run(RunProgram);
  EXPECT_EQ(poolCursor, firstCursor);
  EXPECT_EQ(coordinatePool.entries[0], firstEntry);

  ResetState();
  // Only the last field of the time differs from the run before, and that alone must move the
  // cursor.
  kit::VirtualConsole later(kDescription, {12, 0, 0, 7});
  later.Type("n");
  later.Run(RunProgram);
  EXPECT_NE(poolCursor, firstCursor);
}

TEST_F(ChaseStart, NewGameLaysOutTheCityAndStartsTheChase) {
  console.Type("n").Key(kit::scan::F1);
  RunWholeProgram();
  EXPECT_TRUE(state.running);
  // These are the figures of skill 4, the level in force at start-up: 11 kops, an interval of 200,
  // and a use of 2 petrol and 5 coffee for each step.
  EXPECT_EQ(state.kopCount, 11);
  EXPECT_EQ(state.spawnInterval, 200);
  EXPECT_EQ(state.petrolUse, 2);
  EXPECT_EQ(state.coffeeUse, 5);
  EXPECT_EQ(state.petrol, 2220);
  EXPECT_EQ(state.coffee, 2220);
  EXPECT_EQ(movesSinceKop, 0);

  // The city is 57 by 41 cells. The glyphs on the screen are counted apart from the codes in the
  // grid, so that a cell marked but not drawn, or drawn but not marked, shows up as a difference
  // between the two counts.
  int kopsShown = 0;
  int itemsShown = 0;
  for (int x = 1; x <= 57; ++x) {
    for (int y = 1; y <= 41; ++y) {
      if (GlyphAtCell(x, y) == 'k') ++kopsShown;
      if (GlyphAtCell(x, y) == '?') ++itemsShown;
    }
  }
  EXPECT_EQ(kopsShown, 11) << console.Dump();
  // The match is exact. As a marker is added to the code of its cell, this also says that the 11
  // kops start on bare street and not on an item or an entrance.
  EXPECT_EQ(CountCells(cell::KopMarker, cell::KopMarker), 11);
  // Codes 1031 to 1034 count towards the eight items but not towards the question marks in the
  // next check, so an item with such a code is in the grid without being shown.
  EXPECT_EQ(CountCells(cell::Matches, cell::Money) + CountCells(1031, 1034), 8);
  EXPECT_EQ(itemsShown, CountCells(cell::Matches, cell::Money));
  // For each code from ZarvoHouse to PetrolStation there must be one cell with the code itself and
  // one with the code 250 lower. The loop steps through the codes by one, so a new house has to
  // keep to that numbering.
  for (uint16_t house = cell::ZarvoHouse; house <= cell::PetrolStation;
       ++house) {
    EXPECT_EQ(CountCells(house, house), 1) << house;
    EXPECT_EQ(CountCells(house - 250, house - 250), 1) << house;
  }
  EXPECT_EQ(state.playerX, 1);
  EXPECT_EQ(state.playerY, 1);
  // The check is for at least the marker, not for equality, because the code of whatever the cell
  // holds is added to it. The player's glyph is what shows there in either case.
  EXPECT_GE(CellAt(1, 1), cell::PlayerMarker);
  EXPECT_EQ(GlyphAtCell(1, 1), 't');
  EXPECT_EQ(ColorAtCell(1, 1), 15);
  // The index is asserted and not just expected, because it picks an entry of kCityNames below.
  // Valid entries run from 1 to 16.
  ASSERT_GE(state.cityIndex, 1);
  ASSERT_LE(state.cityIndex, 16);
  EXPECT_EQ(console.Text(25, 46, 20), kCityNames[state.cityIndex]);
  EXPECT_EQ(console.Text(16, 16, 2), "11");
  // A full tank fills all eight places of the petrol bar, and the place beside it, where the word
  // for an empty tank would blink, stays blank.
  EXPECT_EQ(console.Text(2, 10, 8), std::string(8, '\xB1'));
  EXPECT_EQ(console.Text(13, 10, 8), "        ");
  EXPECT_EQ(console.RowText(49), "");
  EXPECT_EQ(console.RowText(50), "");
}

TEST_F(ChaseStart, QuitSaysGoodbyeOnTheSmallScreenWithExitCodeOne) {
  // The game is quit from the middle of a chase, so the goodbye has to replace a 50-row screen
  // that is in full use.
  console.Type("n").Key(kit::scan::F1).Key(kit::scan::F10).Type("y");
  const kit::RunResult result = RunWholeProgram();
  EXPECT_TRUE(result.exited);
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(console.Rows(), 25);
  EXPECT_EQ(console.RowText(2), "*** the game is done.  goodbye.");
  EXPECT_EQ(console.ColorAt(1, 2), 7);
  // The goodbye must also be the last line of the transcript, so nothing may be printed after it.
  EXPECT_EQ(console.TranscriptLines().back(),
            "*** the game is done.  goodbye.");
}

}  // namespace
}  // namespace chase::testing
