// The entries: rivals, votes, averages, ranking and the results table.
#include "scoring.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdio>
#include <set>
#include <string>

#include "contest_state.h"
#include "contest_test_support.h"

namespace contest {
namespace {

using contest_test::ClockNumber;
using contest_test::ClockText;

class Scoring : public ::testing::Test {
 protected:
  void SetUp() override { ResetState(); }
};

// ------------------------------------------------------------------- votes

bool favouredVote = false;
void RunCastVote() { CastVote(Slot(kPlayerSlot), favouredVote, true); }

struct CastResult {
  int points;
  std::string shown;
};

CastResult VoteAt(kit::ClockReading clock, bool favoured, int32_t gme = 0,
                  std::string_view knows = "") {
  ResetState();
  game.profile.gme = gme;
  game.profile.knowsAnswer.Assign(knows);
  favouredVote = favoured;
  kit::VirtualConsole console({}, clock);
  console.Run(RunCastVote);
  const std::vector<std::string> lines = console.TranscriptLines();
  EXPECT_EQ(Slot(kPlayerSlot).voteCount, 1);
  return {Slot(kPlayerSlot).totalPoints, lines.empty() ? "" : lines[0]};
}

std::string TwoDigits(int vote) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d", vote);
  return text;
}

// Votes worked out by hand from the clock reading. A reseed at h:m:s.c
// gives the seed (s * 256 + c) * 65536 + h * 256 + m; the draws a, b, c, d
// and e from it give (a + b * c) mod 56 + (d + 17 * e) mod 57, at least 1
// and at most 100.
TEST_F(Scoring, RivalVotesAtWorkedClockReadings) {
  struct Case {
    kit::ClockReading clock;
    int points;
    std::string_view shown;
  };
  const Case cases[] = {
      // a 21, b 2, c 50: 121 mod 56 = 9; d 3, e 12: 207 mod 57 = 36.
      {{12, 0, 0, 0}, 45, "45"},
      // 42, 2, 572: 1186 mod 56 = 10; 5, 43: 736 mod 57 = 52.
      {{12, 34, 56, 78}, 62, "62"},
      // 41, 0, 895: 41; 3, 63: 1074 mod 57 = 48.
      {{9, 15, 0, 0}, 89, "89"},
      // Seed 0. 0, 0, 880: 0; 2, 18: 308 mod 57 = 23.
      {{0, 0, 0, 0}, 23, "23"},
      // 44, 1, 349: 393 mod 56 = 1; 9, 40: 689 mod 57 = 5; 6 is below 10.
      {{12, 0, 6, 51}, 7, "07"},
      // 4, 0, 859: 4; 4, 47: 803 mod 57 = 5; 9 is below 10.
      {{12, 0, 4, 71}, 10, "10"},
      // 4, 2, 670: 1344 mod 56 = 0; 5, 50: 855 mod 57 = 0.
      {{12, 0, 37, 29}, 1, "01"},
      // 31, 1, 22: 53; 6, 23: 397 mod 57 = 55; 108 is cut.
      {{12, 0, 0, 43}, 100, "100"},
  };
  for (const Case& c : cases) {
    const CastResult cast = VoteAt(c.clock, false);
    EXPECT_EQ(cast.points, c.points) << ClockText(c.clock);
    EXPECT_EQ(cast.shown, c.shown) << ClockText(c.clock);
  }
}

TEST_F(Scoring, NoVoteIsBelowOneOrAboveHundred) {
  for (int n = 0; n < 300; ++n) {
    for (const bool favoured : {false, true}) {
      const CastResult cast = VoteAt(ClockNumber(n), favoured, 100000, "y");
      ASSERT_GE(cast.points, 1) << n;
      ASSERT_LE(cast.points, 100) << n;
      EXPECT_EQ(cast.shown, TwoDigits(cast.points)) << n;
    }
  }
}

// The player's vote starts from the rival vote of the same reading. Its
// second reseed meets that reading again, so the lift below 60 is the
// seed's first draw (of 7 below 20, of 5 below 40, of 3 below 60), and the
// bonus draw f of 227 for a gme above 7000 follows it, adding
// (f * 500 mod 65536) mod 9, and 2 more for an answer starting with y.
TEST_F(Scoring, FavouredVotesAtWorkedClockReadings) {
  struct Case {
    kit::ClockReading clock;
    int32_t gme;
    std::string_view knows;
    int points;
  };
  const Case cases[] = {
      // Vote 1: lift 0 of 7; f 210: 105000 - 65536 = 39464, mod 9 = 8.
      {{12, 0, 37, 29}, 0, "", 1},
      {{12, 0, 37, 29}, 7000, "y", 1},
      {{12, 0, 37, 29}, 7001, "", 9},
      {{12, 0, 37, 29}, 7001, "y", 11},
      // Vote 7: lift 5 of 7; f 78: 39000, mod 9 = 3.
      {{12, 0, 6, 51}, 0, "", 12},
      {{12, 0, 6, 51}, 7001, "n", 15},
      {{12, 0, 6, 51}, 7001, "Yes", 17},
      // Seed 0, vote 23: lift 0 of 5; f 7: 3500, mod 9 = 8.
      {{0, 0, 0, 0}, 0, "", 23},
      {{0, 0, 0, 0}, 7001, "y", 33},
      // Vote 45: lift 1 of 3; f 175: 87500 - 65536 = 21964, mod 9 = 4.
      {{12, 0, 0, 0}, -1, "y", 46},
      {{12, 0, 0, 0}, INT_MIN, "y", 46},
      {{12, 0, 0, 0}, INT_MAX, " y", 50},
      {{12, 0, 0, 0}, 7001, "Y", 52},
      // Vote 62 takes no lift, so f is the first draw: 178, 89000 - 65536
      // = 23464, mod 9 = 1.
      {{12, 34, 56, 78}, 7000, "y", 62},
      {{12, 34, 56, 78}, 7001, "", 63},
      {{12, 34, 56, 78}, 7001, "y", 65},
      // Vote 100 stays 100 whatever is added.
      {{12, 0, 0, 43}, 100000, "y", 100},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(VoteAt(c.clock, true, c.gme, c.knows).points, c.points)
        << ClockText(c.clock) << ", gme " << c.gme << ", knows \"" << c.knows
        << '"';
  }
}

// The lift's three brackets end at 20, 40 and 60: each reading gives a vote
// on one side of a bracket's edge, and the seed's first draw of 7, 5 and 3
// differs at each, so a vote lifted from the wrong bracket shows.
TEST_F(Scoring, FavouredLiftChangesBracketAtTwentyFortyAndSixty) {
  struct Case {
    kit::ClockReading clock;
    int vote;
    int favoured;
  };
  const Case cases[] = {
      // Draws of 7, 5 and 3: 5, 3, 2.
      {{0, 0, 17, 57}, 19, 24},
      {{0, 0, 17, 90}, 20, 23},
      // 4, 2, 1.
      {{0, 0, 1, 36}, 39, 41},
      // 5, 4, 2.
      {{0, 0, 0, 54}, 40, 42},
      // 6, 4, 2.
      {{0, 0, 0, 93}, 59, 61},
      // 5, 3, 2: no lift from 60 on.
      {{0, 0, 1, 81}, 60, 60},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(VoteAt(c.clock, false).points, c.vote) << ClockText(c.clock);
    EXPECT_EQ(VoteAt(c.clock, true).points, c.favoured) << ClockText(c.clock);
  }
}

// Above a gme of 7000 the bonus draw f adds (f * 500 mod 65536) mod 9: the
// product wraps in 16 bits. Both readings give a vote of 60 or more, so f
// is the seed's first draw.
TEST_F(Scoring, MusicianBonusWrapsItsProductInSixteenBits) {
  struct Case {
    kit::ClockReading clock;
    int base;
    int bonus;
  };
  const Case cases[] = {
      // 31, 0, 429: 31; 10, 8: 146 mod 57 = 32. f 131: 65500 mod 9 = 7.
      {{12, 0, 5, 37}, 63, 7},
      // 31, 0, 814: 31; 9, 66: 1131 mod 57 = 48. f 132: 66000 wraps to
      // 464, mod 9 = 5.
      {{12, 0, 6, 68}, 79, 5},
  };
  for (const Case& c : cases) {
    const std::string where = ClockText(c.clock);
    EXPECT_EQ(VoteAt(c.clock, false).points, c.base) << where;
    EXPECT_EQ(VoteAt(c.clock, true, 7000, "y").points, c.base) << where;
    EXPECT_EQ(VoteAt(c.clock, true, -7001, "y").points, c.base) << where;
    EXPECT_EQ(VoteAt(c.clock, true, 7001, "n").points, c.base + c.bonus)
        << where;
    EXPECT_EQ(VoteAt(c.clock, true, 7001, "y").points, c.base + c.bonus + 2)
        << where;
  }
}

// ---------------------------------------------------------------- rivals

void RunGenerateRivals() { GenerateRivals(); }

TEST_F(Scoring, RivalsAreMadeOfLettersWithASoundFileName) {
  Slot(kPlayerSlot).handle.Assign("me");
  kit::VirtualConsole console({}, {9, 15, 0, 0});
  console.Run(RunGenerateRivals);
  EXPECT_EQ(console.TranscriptLines(),
            std::vector<std::string>{std::string(19, '.')});
  EXPECT_EQ(console.CursorColumn(), 1);
  size_t letters = 0;
  std::set<std::string_view> extensions;
  for (int slot = 1; slot <= 19; ++slot) {
    const EntryRecord& rival = Slot(slot);
    const std::string handle(rival.handle.View()), group(rival.group.View()),
        file(rival.fileName.View());
    EXPECT_TRUE(contest_test::IsLetterWord(handle, 5, 12)) << handle;
    EXPECT_TRUE(contest_test::IsLetterWord(group, 5, 10)) << group;
    ASSERT_GE(file.size(), 4u);
    const std::string extension = file.substr(file.size() - 4);
    EXPECT_TRUE(extension == ".wav" || extension == ".mp3") << file;
    EXPECT_TRUE(
        contest_test::IsLetterWord(file.substr(0, file.size() - 4), 3, 8))
        << file;
    extensions.insert(rival.fileName.View().substr(file.size() - 4));
    letters += handle.size() + group.size() + file.size() - 4;
  }
  EXPECT_EQ(extensions.size(), 2u);
  EXPECT_EQ(Slot(kPlayerSlot).handle.View(), "me");
  EXPECT_EQ(console.Frames(), 2 * letters);
}

// ---------------------------------------------------------------- voting

void RunRunVoting() { RunVoting(); }

TEST_F(Scoring, ElevenJudgesVoteOnEverySlotAndThePlayerWatches) {
  kit::VirtualConsole console({}, {20, 5, 10, 0});
  console.Run(RunRunVoting);
  const std::vector<std::string> lines = console.TranscriptLines();
  ASSERT_EQ(lines.size(), 22u);
  int shownTotal = 0;
  size_t nameLetters = 0;
  for (size_t i = 0; i < lines.size(); i += 2) {
    const auto vote = contest_test::ParseVoteLine(lines[i]);
    ASSERT_TRUE(vote) << lines[i];
    nameLetters += 20 - vote->name.find_first_not_of(' ');
    shownTotal += vote->vote;
    EXPECT_TRUE(contest_test::StartsWith(lines[i + 1], "> your song "));
  }
  EXPECT_EQ(shownTotal, Slot(kPlayerSlot).totalPoints);
  for (const EntryRecord& entry : game.entries) {
    EXPECT_EQ(entry.voteCount, 11);
    EXPECT_GE(entry.totalPoints, 11);
    EXPECT_LE(entry.totalPoints, 1100);
  }
  // Per judge: 19 rival votes a frame apart and 116 frames after the
  // comment; each letter of the judge's name costs two frames.
  EXPECT_EQ(console.Frames(), 11 * (19 + 116) + 2 * nameLetters);
}

// --------------------------------------------------------------- ranking

// Slot n gets totalPoints[n - 1] over 11 votes and the handle "e<n>"; slot
// 20 is the player's.
void FillTable(const std::array<int16_t, 20>& totals) {
  for (int slot = 1; slot <= 20; ++slot) {
    EntryRecord& entry = Slot(slot);
    // Named, not a temporary in the condition: GCC 12 at -O3 otherwise
    // misreads the copy out of the temporary as reading past its end.
    const std::string handle =
        slot == 20 ? "player" : "e" + std::to_string(slot);
    entry.handle.Assign(handle);
    entry.group.Assign("g" + std::to_string(slot));
    entry.fileName.Assign("f" + std::to_string(slot) + ".mp3");
    entry.totalPoints = totals[slot - 1];
    entry.voteCount = 11;
  }
  ComputeAverages();
}

std::vector<std::string> HandlesInPlaceOrder() {
  std::vector<std::string> handles;
  for (const EntryRecord& entry : game.entries) {
    handles.emplace_back(entry.handle.View());
  }
  return handles;
}

// The player's total is 500 and 13 rivals score more: place 14.
constexpr std::array<int16_t, 20> kPlayerFourteenth{
    300, 900,  310, 600, 100, 700, 520, 800, 200, 530,
    540, 1000, 550, 560, 400, 570, 580, 590, 450, 500};

TEST_F(Scoring, AveragesAreRealQuotients) {
  FillTable(kPlayerFourteenth);
  EXPECT_DOUBLE_EQ(Slot(20).average, 500.0 / 11);
  EXPECT_DOUBLE_EQ(Slot(12).average, 1000.0 / 11);
}

TEST_F(Scoring, RankingSortsDownwardsAndFollowsThePlayer) {
  FillTable(kPlayerFourteenth);
  RankEntries();
  EXPECT_EQ(game.playerIndex, 14);
  EXPECT_EQ(Slot(14).handle.View(), "player");
  EXPECT_EQ(Slot(1).handle.View(), "e12");
  EXPECT_EQ(Slot(20).handle.View(), "e5");
  for (int slot = 1; slot < 20; ++slot) {
    EXPECT_GT(Slot(slot).average, Slot(slot + 1).average) << slot;
  }
  // Whole records travel.
  EXPECT_EQ(Slot(1).group.View(), "g12");
  EXPECT_EQ(Slot(1).fileName.View(), "f12.mp3");
  EXPECT_EQ(Slot(1).totalPoints, 1000);
}

TEST_F(Scoring, EqualAveragesKeepTheirSlotOrder) {
  // Rivals 3 and 7 share the player's 500; 2 and 9 share 800.
  std::array<int16_t, 20> totals{};
  totals.fill(100);
  totals[2] = 500;
  totals[6] = 500;
  totals[19] = 500;
  totals[1] = 800;
  totals[8] = 800;
  FillTable(totals);
  RankEntries();
  const std::vector<std::string> handles = HandlesInPlaceOrder();
  EXPECT_EQ(std::vector<std::string>(handles.begin(), handles.begin() + 5),
            (std::vector<std::string>{"e2", "e9", "e3", "e7", "player"}));
  EXPECT_EQ(game.playerIndex, 5);
  EXPECT_EQ(handles[5], "e1");
  EXPECT_EQ(handles[19], "e19");
}

TEST_F(Scoring, RiggingPutsThePlayerFirstAndTheLeaderInThePlayersPlace) {
  FillTable(kPlayerFourteenth);
  game.rankingRigged = true;
  RankEntries();
  EXPECT_EQ(game.playerIndex, 1);
  EXPECT_EQ(Slot(1).handle.View(), "player");
  EXPECT_EQ(Slot(1).totalPoints, 500);
  EXPECT_DOUBLE_EQ(Slot(1).average, 1000.0 / 11);
  EXPECT_EQ(Slot(14).handle.View(), "e12");
  EXPECT_EQ(Slot(14).totalPoints, 1000);
  EXPECT_DOUBLE_EQ(Slot(14).average, 500.0 / 11);
  for (int slot = 1; slot < 20; ++slot) {
    EXPECT_GT(Slot(slot).average, Slot(slot + 1).average) << slot;
  }
}

TEST_F(Scoring, RiggingLeavesAWinningPlayerAlone) {
  std::array<int16_t, 20> totals = kPlayerFourteenth;
  totals[19] = 1050;
  FillTable(totals);
  RankEntries();
  const std::vector<std::string> honest = HandlesInPlaceOrder();
  ASSERT_EQ(game.playerIndex, 1);

  FillTable(totals);
  game.playerIndex = kPlayerSlot;
  game.rankingRigged = true;
  RankEntries();
  EXPECT_EQ(HandlesInPlaceOrder(), honest);
  EXPECT_EQ(game.playerIndex, 1);
  EXPECT_DOUBLE_EQ(Slot(1).average, 1050.0 / 11);
}

// --------------------------------------------------------------- results

void RunShowResults() { ShowResults(); }

TEST_F(Scoring, ResultsListPlacesTwentyToOneWithThePlayerInWhite) {
  FillTable(kPlayerFourteenth);
  RankEntries();
  kit::VirtualConsole console({}, {12, 0, 0, 0});
  console.Run(RunShowResults);
  const std::vector<std::string> lines = console.TranscriptLines();
  ASSERT_EQ(lines.size(), 20u);
  EXPECT_EQ(lines[0], "20. f5.mp3 by e5 / g5     score: 9.09");
  EXPECT_EQ(lines[6], "14. f20.mp3 by player / g20     score: 45.45");
  EXPECT_EQ(lines[19], "01. f12.mp3 by e12 / g12     score: 90.91");
  // Place 20 stands on row 1, the winner on row 20.
  for (int row = 1; row <= 20; ++row) {
    const int place = 21 - row;
    EXPECT_EQ(console.ColorAt(1, row), 7) << place;
    EXPECT_EQ(console.ColorAt(4, row), 7) << place;
    EXPECT_EQ(console.ColorAt(5, row), place == 14 ? 15 : 7) << place;
    EXPECT_FALSE(console.BlinksAt(5, row));
  }
  EXPECT_EQ(console.Frames(), 20u * 30);
}

TEST_F(Scoring, ResultsShowTheHundredAverageInFull) {
  std::array<int16_t, 20> totals{};
  totals.fill(11);
  totals[19] = 1100;
  FillTable(totals);
  RankEntries();
  kit::VirtualConsole console({}, {12, 0, 0, 0});
  console.Run(RunShowResults);
  const std::vector<std::string> lines = console.TranscriptLines();
  ASSERT_EQ(lines.size(), 20u);
  EXPECT_EQ(lines[19], "01. f20.mp3 by player / g20     score: 100.00");
  EXPECT_EQ(lines[0], "20. f19.mp3 by e19 / g19     score: 1.00");
}

}  // namespace
}  // namespace contest
