// The rule review, the delay notices, the comments and the made-up names,
// run on the virtual console at chosen clock readings.
#include "text_makers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "contest_state.h"
#include "contest_test_support.h"
#include "contest_texts.h"
#include "frozen_clock.h"
#include "scoring.h"

namespace contest {
namespace {

using contest_test::ClockNumber;

class TextMakers : public ::testing::Test {
 protected:
  void SetUp() override { ResetState(); }
};

// What the routines under test hand back, kept for the test to read.
MadeText made;
std::string phaseForDelays;
uint16_t delayLimit = 0;

void RunReviewRules() { ReviewRules(); }
void RunJudgeName() { made = MakeJudgeName(); }
void RunWord() { made = RandomWord(3, 8); }
void RunDelayNotice() { WriteDelayNotice(phaseForDelays); }
void RunAnnounceDelays() { AnnounceDelays(phaseForDelays, delayLimit); }
void RunJudgeComment() { WriteJudgeComment(); }

// Index of the rule text, or -1.
int RuleIndex(std::string_view text) {
  const auto found = std::find(contestRules.begin(), contestRules.end(), text);
  return found == contestRules.end()
             ? -1
             : static_cast<int>(found - contestRules.begin());
}

TEST_F(TextMakers, ReviewListsTenDistinctRulesAtAnyClock) {
  for (int n = 0; n < 60; ++n) {
    kit::VirtualConsole console({}, ClockNumber(n));
    console.Run(RunReviewRules);
    const std::vector<std::string> lines = console.TranscriptLines();
    ASSERT_EQ(lines.size(), 10u);
    std::set<int> shown;
    for (size_t i = 0; i < lines.size(); ++i) {
      const std::string number =
          (i + 1 < 10 ? " 0" : " ") + std::to_string(i + 1) + ". ";
      ASSERT_TRUE(contest_test::StartsWith(lines[i], number)) << lines[i];
      const int rule = RuleIndex(std::string_view(lines[i]).substr(5));
      ASSERT_GE(rule, 0) << lines[i];
      shown.insert(rule);
    }
    EXPECT_EQ(shown.size(), 10u);
    // Each line is followed by its pause of 2200 units, 36 frames.
    EXPECT_EQ(console.Frames(), 360u);
  }
}

// All 23 passes of the shuffle start within one clock reading, so each
// repeats the exchanges of the first from the same seed. The rule numbers
// shown were worked out by hand from the exchanges: at 12:34:56.78 (seed
// 944639010) the first pass draws k = 27, 23, 20, 18, 22, ... for j = 1,
// 2, 3, 4, 5, ...
TEST_F(TextMakers, ReviewShowsTheRulesOfTwentyThreeEqualPasses) {
  struct Case {
    kit::ClockReading clock;
    std::array<int, 10> rules;
  };
  const Case cases[] = {
      {{12, 34, 56, 78}, {23, 6, 12, 25, 15, 2, 16, 22, 1, 19}},
      {{12, 0, 0, 0}, {8, 21, 34, 12, 2, 5, 3, 30, 33, 4}},
      {{0, 0, 0, 0}, {1, 2, 34, 19, 3, 26, 27, 25, 24, 5}},
  };
  for (const Case& c : cases) {
    kit::VirtualConsole console({}, c.clock);
    console.Run(RunReviewRules);
    const std::vector<std::string> lines = console.TranscriptLines();
    ASSERT_EQ(lines.size(), 10u);
    for (size_t i = 0; i < 10; ++i) {
      EXPECT_EQ(lines[i].substr(5), contestRules[c.rules[i] - 1])
          << contest_test::ClockText(c.clock) << ", line " << i + 1;
    }
  }
  kit::VirtualConsole console({}, {12, 34, 56, 78});
  console.Run(RunReviewRules);
  EXPECT_EQ(console.TranscriptLines()[0], " 01. do not use any piano samples.");
}

TEST_F(TextMakers, JudgeNamesAreTwentyCharactersOfLettersCaretsAndUnderscores) {
  std::set<size_t> lengths;
  bool caret = false, underscore = false, upper = false, lower = false;
  for (int n = 0; n < 300; ++n) {
    kit::VirtualConsole console({}, ClockNumber(n));
    console.Run(RunJudgeName);
    const std::string name(made.View());
    ASSERT_EQ(name.size(), 20u);
    ASSERT_TRUE(contest_test::IsJudgeName(name)) << '"' << name << '"';
    const size_t length = 20 - name.find_first_not_of(' ');
    lengths.insert(length);
    // Each made character costs PauseFrames(168): two frames.
    EXPECT_EQ(console.Frames(), 2 * length);
    caret |= name.find('^') != std::string::npos;
    underscore |= name.find('_') != std::string::npos;
    upper |= std::any_of(name.begin(), name.end(), ::isupper);
    lower |= std::any_of(name.begin(), name.end(), ::islower);
  }
  EXPECT_EQ(*lengths.begin(), 6u);
  EXPECT_EQ(*lengths.rbegin(), 20u);
  EXPECT_TRUE(caret && underscore && upper && lower);
}

TEST_F(TextMakers, RandomWordsHoldLettersOnlyInTheirLengthRange) {
  std::set<size_t> lengths;
  for (int n = 0; n < 200; ++n) {
    kit::VirtualConsole console({}, ClockNumber(n));
    console.Run(RunWord);
    const std::string word(made.View());
    ASSERT_TRUE(contest_test::IsLetterWord(word, 3, 8)) << word;
    lengths.insert(word.size());
    EXPECT_EQ(console.Frames(), 2 * word.size());
  }
  EXPECT_EQ(lengths, (std::set<size_t>{3, 4, 5, 6, 7, 8}));
}

TEST_F(TextMakers, DelayNoticeNamesHandlePhaseAndReasonAndPauses) {
  phaseForDelays = "upload verification";
  for (int n = 0; n < 100; ++n) {
    kit::VirtualConsole console({}, ClockNumber(n));
    console.Run(RunDelayNotice);
    // The transcript breaks a long notice after column 80; join it again.
    // Rows of a wrapped line are full 80 columns, trailing blanks included.
    std::string notice;
    const std::vector<std::string> lines = console.TranscriptLines();
    for (size_t i = 0; i < lines.size(); ++i) {
      std::string row = lines[i];
      if (i + 1 < lines.size()) row.resize(80, ' ');
      notice += row;
    }
    const size_t delayed = notice.find(" delayed upload verification because ");
    ASSERT_NE(delayed, std::string::npos) << notice;
    const std::string handle = notice.substr(0, delayed);
    const std::string reason =
        notice.substr(delayed + 37, notice.size() - delayed - 38);
    EXPECT_EQ(notice.back(), '.');
    const auto handleAt =
        std::find(judgeHandles.begin(), judgeHandles.end(), handle);
    const auto reasonAt =
        std::find(delayReasons.begin(), delayReasons.end(), reason);
    ASSERT_NE(handleAt, judgeHandles.end()) << notice;
    ASSERT_NE(reasonAt, delayReasons.end()) << notice;
    // Both come from the first draw of one seed, so the handle is the
    // reason's index scaled from 95 down to 4.
    const size_t h = handleAt - judgeHandles.begin();
    const size_t r = reasonAt - delayReasons.begin();
    EXPECT_GE(h, r * 4 / 95) << notice;
    EXPECT_LE(h, (r + 1) * 4 / 95) << notice;
    EXPECT_EQ(console.Frames(), 8300u / 60);
  }
}

TEST_F(TextMakers, AnnouncementsNumberZeroToOneBelowTheLimit) {
  phaseForDelays = "deadline";
  for (uint16_t limit : {1, 9, 11}) {
    delayLimit = limit;
    std::set<size_t> counts;
    for (int n = 0; n < 400; ++n) {
      kit::VirtualConsole console({}, ClockNumber(n));
      console.Run(RunAnnounceDelays);
      const std::vector<std::string> lines = console.TranscriptLines();
      const size_t notices = static_cast<size_t>(
          contest_test::CountContaining(lines, " delayed deadline because "));
      counts.insert(notices);
      EXPECT_EQ(console.Frames(), notices * (8300 / 60));
    }
    std::set<size_t> expected;
    for (size_t count = 0; count < limit; ++count) expected.insert(count);
    EXPECT_EQ(counts, expected) << "limit " << limit;
  }
}

TEST_F(TextMakers, CommentCompletesYourSong) {
  std::set<std::string_view> seen;
  for (int n = 0; n < 200; ++n) {
    kit::VirtualConsole console({}, ClockNumber(n));
    console.Run(RunJudgeComment);
    const std::vector<std::string> lines = console.TranscriptLines();
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_TRUE(contest_test::StartsWith(lines[0], "> your song ")) << lines[0];
    const std::string comment = lines[0].substr(12);
    const auto at =
        std::find(judgeComments.begin(), judgeComments.end(), comment);
    ASSERT_NE(at, judgeComments.end()) << lines[0];
    seen.insert(*at);
  }
  EXPECT_GT(seen.size(), 40u);
}

// The letter a made character stands for, as "upper" or "lower" when it
// is the letter drawn, or the character itself.
std::string Kind(char character, uint16_t letter) {
  if (character == 'A' + letter) return "upper";
  if (character == 'a' + letter) return "lower";
  return std::string(1, character);
}

// What each value of a draw makes, for every value: a clock that stands
// still makes each reseed give the same seed, so every character of a
// judge's name or a word, and every rival's file name, comes from the one
// first draw of that seed, and the letter from the first draw below 26.
TEST_F(TextMakers, EachDrawValueMakesItsOutcome) {
  const struct {
    const char* maker;
    uint16_t draws;
    std::function<std::string(uint16_t letter)> make;
    // The outcome of each draw value from 0 up, in runs of equal ones.
    std::vector<std::pair<std::string, int>> runs;
  } tables[] = {
      {"a judge's name's character",
       43,
       [](uint16_t letter) {
         return Kind(MakeJudgeName().View().back(), letter);
       },
       {{"upper", 10},
        {"lower", 10},
        {"upper", 8},
        {"^", 2},
        {"lower", 6},
        {"upper", 5},
        {"_", 2}}},
      {"a word's letter",
       9,
       [](uint16_t letter) {
         return Kind(RandomWord(3, 3).View().front(), letter);
       },
       {{"upper", 4}, {"lower", 5}}},
      {"a rival's file name's ending",
       10,
       [](uint16_t) {
         ClearEntries();
         GenerateRivals();
         const std::string_view fileName = Slot(1).fileName.View();
         return std::string(fileName.substr(fileName.size() - 4));
       },
       {{".wav", 5}, {".mp3", 5}}},
  };
  for (const auto& table : tables) {
    uint16_t value = 0;
    for (const auto& [outcome, count] : table.runs) {
      for (int i = 0; i < count; ++i, ++value) {
        const std::optional<kit::ClockReading> reading =
            kit_test::ReadingWhoseFirstDraw(table.draws, value);
        ASSERT_TRUE(reading.has_value()) << table.maker << ", draw " << value;
        kit_test::FrozenClock clock(*reading);
        kit::Reseed();
        const uint16_t letter = kit::RandomBelow(26);
        EXPECT_EQ(table.make(letter), outcome)
            << table.maker << ", draw " << value;
      }
    }
    EXPECT_EQ(value, table.draws) << table.maker;
  }
}

}  // namespace
}  // namespace contest
