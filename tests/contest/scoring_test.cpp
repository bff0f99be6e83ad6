// The entries: rivals, votes, averages, ranking and the results table.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdio>
#include <optional>
#include <set>
#include <string>

#include "contest_state.h"
#include "contest_test_support.h"
#include "scoring.h"

namespace contest {
namespace {

using contest_test::ClockNumber;
using contest_test::Draws;
using contest_test::SeedAt;

class Scoring : public ::testing::Test {
 protected:
  void SetUp() override { ResetState(); }
};

// ------------------------------------------------------------------- votes

// The vote of one judge as the contest's rules define it, from the seed of
// the clock reading at which it is cast. Both reseeds of a vote meet the
// same reading, so the favour's draws start that seed's series again.
int ExpectedVote(uint32_t seed, bool favoured, int32_t gme, bool knows) {
  Draws draws(seed);
  const int a = draws.Next(54), b = draws.Next(3), c = draws.Next(1023);
  int vote = (a + b * c) % 56;
  const int d = draws.Next(11), e = draws.Next(68);
  vote += (d + 17 * e) % 57;
  if (vote < 10) ++vote;
  if (favoured) {
    Draws favour(seed);
    if (vote < 20) {
      vote += favour.Next(7);
    } else if (vote < 40) {
      vote += favour.Next(5);
    } else if (vote < 60) {
      vote += favour.Next(3);
    }
    if (gme > 7000) {
      vote += static_cast<uint16_t>(favour.Next(227) * 500) % 9;
      if (knows) vote += 2;
    }
  }
  return std::min(vote, 100);
}

// The vote before the floor and the cap.
int RawVote(uint32_t seed) {
  Draws draws(seed);
  const int a = draws.Next(54), b = draws.Next(3), c = draws.Next(1023);
  const int d = draws.Next(11), e = draws.Next(68);
  return (a + b * c) % 56 + (d + 17 * e) % 57;
}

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

// The first clock reading between 12:00 and 13:00 that the test accepts.
template <typename Accept>
std::optional<kit::ClockReading> FindClock(Accept accept) {
  for (int minute = 0; minute < 60; ++minute) {
    for (int second = 0; second < 60; ++second) {
      for (int hundredth = 0; hundredth < 100; ++hundredth) {
        const kit::ClockReading clock{12, static_cast<uint8_t>(minute),
                                      static_cast<uint8_t>(second),
                                      static_cast<uint8_t>(hundredth)};
        if (accept(SeedAt(clock))) return clock;
      }
    }
  }
  return std::nullopt;
}

TEST_F(Scoring, RivalVotesFollowTheFormulaAndShowTwoDigits) {
  for (int n = 0; n < 300; ++n) {
    const kit::ClockReading clock = ClockNumber(n);
    const CastResult cast = VoteAt(clock, false);
    const int expected = ExpectedVote(SeedAt(clock), false, 0, false);
    ASSERT_EQ(cast.points, expected) << n;
    EXPECT_EQ(cast.shown, TwoDigits(expected));
  }
}

TEST_F(Scoring, NoVoteIsBelowOneOrAboveHundred) {
  const auto zero = FindClock([](uint32_t seed) { return RawVote(seed) == 0; });
  ASSERT_TRUE(zero);
  EXPECT_EQ(VoteAt(*zero, false).shown, "01");
  const auto nine = FindClock([](uint32_t seed) { return RawVote(seed) == 9; });
  ASSERT_TRUE(nine);
  EXPECT_EQ(VoteAt(*nine, false).shown, "10");
  const auto high = FindClock([](uint32_t seed) { return RawVote(seed) > 105; });
  ASSERT_TRUE(high);
  const CastResult capped = VoteAt(*high, false);
  EXPECT_EQ(capped.points, 100);
  EXPECT_EQ(capped.shown, "100");
  EXPECT_EQ(VoteAt(*high, true, 100000, "y").points, 100);
}

TEST_F(Scoring, FavourForPoorVotesAndForMusiciansAboveSevenThousand) {
  struct Profile {
    int32_t gme;
    std::string_view knows;
  };
  const std::array<Profile, 9> profiles{{{0, ""},
                                         {7000, "y"},
                                         {7001, ""},
                                         {7001, "n"},
                                         {7001, "y"},
                                         {7001, "Yes"},
                                         {-1, "y"},
                                         {INT_MIN, "y"},
                                         {INT_MAX, " y"}}};
  for (int n = 0; n < 150; ++n) {
    const kit::ClockReading clock = ClockNumber(n);
    for (const Profile& profile : profiles) {
      const bool knows = !profile.knows.empty() &&
                         (profile.knows[0] == 'y' || profile.knows[0] == 'Y');
      const int expected =
          ExpectedVote(SeedAt(clock), true, profile.gme, knows);
      ASSERT_EQ(VoteAt(clock, true, profile.gme, profile.knows).points,
                expected)
          << "clock " << n << ", gme " << profile.gme << ", knows \""
          << profile.knows << '"';
    }
  }
}

// At 7000 or below, knowing vorlak is worth nothing; above it, the bonus
// draw f adds (f * 500 mod 65536) mod 9, the product wrapping in 16 bits.
TEST_F(Scoring, MusicianBonusWrapsItsProductInSixteenBits) {
  // A vote of 60 or more takes no lift, so f is the seed's first draw.
  auto withBonusDraw = [](uint16_t f) {
    return FindClock([f](uint32_t seed) {
      const int base = ExpectedVote(seed, false, 0, false);
      return base >= 60 && base <= 85 && Draws(seed).Next(227) == f;
    });
  };
  for (auto [f, bonus] : {std::pair{131, 7}, std::pair{132, 5}}) {
    const auto clock = withBonusDraw(static_cast<uint16_t>(f));
    ASSERT_TRUE(clock) << f;
    const int base = VoteAt(*clock, false).points;
    EXPECT_EQ(VoteAt(*clock, true, 7000, "y").points, base) << f;
    EXPECT_EQ(VoteAt(*clock, true, -7001, "y").points, base) << f;
    EXPECT_EQ(VoteAt(*clock, true, 7001, "n").points, base + bonus) << f;
    EXPECT_EQ(VoteAt(*clock, true, 7001, "y").points, base + bonus + 2) << f;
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
    EXPECT_TRUE(contest_test::IsLetterWord(file.substr(0, file.size() - 4), 3, 8))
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
    300, 900, 310, 600, 100, 700, 520, 800, 200, 530,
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
    EXPECT_EQ(console.ColourAt(1, row), 7) << place;
    EXPECT_EQ(console.ColourAt(4, row), 7) << place;
    EXPECT_EQ(console.ColourAt(5, row), place == 14 ? 15 : 7) << place;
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
