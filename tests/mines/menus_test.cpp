// The start-up dialogue: the banner, the two menus with their re-prompting,
// and the number input's error stop.
#include <algorithm>
#include <cctype>

#include "mines_test_support.h"

namespace mines::testing {
namespace {

using kit::VirtualConsole;

// "Runtime error 106 at " and a code location of two groups of four
// upper-case hexadecimal digits, then a full stop.
bool IsErrorReport(const std::string& line) {
  const std::string_view prefix = "Runtime error 106 at ";
  // The 10 characters after the prefix are four digits, a colon, four digits and the full stop.
  // The rfind from position 0 only tests whether the line starts with the prefix.
  if (line.size() != prefix.size() + 10 || line.rfind(prefix, 0) != 0) {
    return false;
  }
  // The loop leaves out the final character, which the return checks. At offset 4 only a colon
  // passes and elsewhere only a digit or A to F, so "1A2B:00FF." is accepted and "1a2b:00FF." is
  // not.
  for (size_t i = prefix.size(); i < line.size() - 1; ++i) {
    const char c = line[i];
    const bool hex =
        std::isdigit(static_cast<unsigned char>(c)) || (c >= 'A' && c <= 'F');
    if (i == prefix.size() + 4 ? c != ':' : !hex) return false;
  }
  return line.back() == '.';
}

// The typed answer stands on the same line as its prompt, so only the start of the line is
// compared.
int CountPrompts(const std::vector<std::string>& lines) {
  return static_cast<int>(
      std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
        return line.rfind("choose now ==>", 0) == 0;
      }));
}

TEST(Menus, ShowTheBannerAndBothMenusInTheTranscript) {
  VirtualConsole console(kDescription, kClock);
  const kit::RunResult result = RunScript(console, Menus("2", "1"));
  EXPECT_TRUE(result.scriptEnded);
  std::vector<std::string> lines = console.TranscriptLines();
  // This has to stop the test before the resize, which would pad a short transcript with empty
  // lines.
  ASSERT_GE(lines.size(), 23u);
  lines.resize(23);
  // The credit line is compared with itself here, so this list can't fail on it. The two checks
  // after the comparison require 14 blanks and then a character that isn't blank.
  const std::vector<std::string> expected{
      "",
      "mirtz - a kaboomer clone.  version 1.0.1",
      lines[2],  // the credit line
      "",
      "choose a colour scheme.",
      " 1)  kinda dark",
      " 2)  kinda bright",
      " 3)  kinda very bright",
      " 4)  kinda ugly",
      "",
      "choose now ==> 2",
      "",
      "choose a board size.",
      " 1)  small square (10x10)",
      " 2)  medium square (20x20)",
      " 3)  large square (35x35)",
      " 4)  huge square (45x45)",
      " 5)  small rectangle (20x10)",
      " 6)  medium rectangle (30x15)",
      " 7)  large rectangle (40x20)",
      " 8)  huge rectangle (50x25)",
      "",
      "choose now ==> 1",
  };
  EXPECT_EQ(lines, expected);
  EXPECT_EQ(lines[2].substr(0, 15), std::string(14, ' ') + lines[2][14]);
  EXPECT_NE(lines[2][14], ' ');
}

// A refused answer counts towards the prompts, because the menu asks again. The output operator
// lets a failing case be named by its typed lines.
struct AnswerCase {
  std::vector<std::string> answers;  // typed lines for the color menu
  int scheme;                        // the scheme chosen, from 1
  int prompts;                       // "choose now ==> " written
  friend std::ostream& operator<<(std::ostream& out, const AnswerCase& c) {
    for (const std::string& answer : c.answers) out << '"' << answer << "\" ";
    return out;
  }
};

class ColorMenuAnswers : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(ColorMenuAnswers, ChooseTheSchemeFromTheNumbersLow16Bits) {
  const AnswerCase& answer = GetParam();
  KeyScript keys;
  for (const std::string& line : answer.answers) keys.TypeLine(line);
  // This line answers the size menu, which comes up once a scheme is accepted.
  keys.TypeLine("1");
  VirtualConsole console(kDescription, kClock);
  const kit::RunResult result = RunScript(console, keys);
  ASSERT_TRUE(result.scriptEnded);
  ASSERT_EQ(console.Rows(), 50);
  // The rows follow the menu's order and the values the order of the fields compared below.
  // Schemes count from 1, hence the index minus 1.
  const ColourScheme schemes[] = {
      {1, 1, 2, 4, 2, 9, 1},
      {9, 9, 10, 12, 10, 15, 9},
      {15, 15, 13, 12, 11, 15, 14},
      {7, 6, 1, 7, 8, 14, 13},
  };
  const ColourScheme& expected = schemes[answer.scheme - 1];
  EXPECT_EQ(game.colours.frameColour, expected.frameColour);
  EXPECT_EQ(game.colours.hiddenColour, expected.hiddenColour);
  EXPECT_EQ(game.colours.digitColour, expected.digitColour);
  EXPECT_EQ(game.colours.bombColour, expected.bombColour);
  EXPECT_EQ(game.colours.markColour, expected.markColour);
  EXPECT_EQ(game.colours.statusColour, expected.statusColour);
  EXPECT_EQ(game.colours.textColour, expected.textColour);
  // The color menu's prompts, and the size menu's one.
  EXPECT_EQ(CountPrompts(console.TranscriptLines()), answer.prompts + 1);
}

// Only the low 16 bits count: 65537 - 65536 and -65535 + 65536 both give 1, while 65536 gives 0
// and -1 gives 65535, which are refused. So "2" answers the fifth prompt. Blank lines are skipped
// without a new prompt, so the last case has just one.
INSTANTIATE_TEST_SUITE_P(
    Answers, ColorMenuAnswers,
    ::testing::Values(AnswerCase{{"3"}, 3, 1}, AnswerCase{{"   3"}, 3, 1},
                      AnswerCase{{"3 and more words"}, 3, 1},
                      AnswerCase{{"65537"}, 1, 1}, AnswerCase{{"-65535"}, 1, 1},
                      AnswerCase{{"$4"}, 4, 1},
                      AnswerCase{{"0", "5", "-1", "65536", "2"}, 2, 5},
                      AnswerCase{{"", "   ", "4"}, 4, 1}));

TEST(Menus, OutOfRangeSizeAsksAgain) {
  VirtualConsole console(kDescription, kClock);
  RunScript(
      console,
      KeyScript().TypeLine("1").TypeLine("9").TypeLine("0").TypeLine("8"));
  EXPECT_EQ(game.columns, 50);
  EXPECT_EQ(game.rows, 26);
  // One prompt comes from the color menu and three from the size menu, for 9, 0 and 8.
  EXPECT_EQ(CountPrompts(console.TranscriptLines()), 4);
}

TEST(Menus, DigitsFollowedByLettersStopTheProgramWithError106) {
  // The error must come from either menu, and also for a line with no digits at all.
  for (const KeyScript& keys :
       {KeyScript().TypeLine("3x"), KeyScript().TypeLine("2").TypeLine("7z"),
        KeyScript().TypeLine("kinda dark")}) {
    VirtualConsole console(kDescription, kClock);
    const kit::RunResult result = RunScript(console, keys);
    EXPECT_TRUE(result.exited);
    EXPECT_EQ(result.exitCode, 106);
    EXPECT_EQ(console.Rows(), 25);
    const std::vector<std::string> lines = console.TranscriptLines();
    // The search accepts any runtime error, so a wrong number or location fails in IsErrorReport
    // with the line shown. The assertion before that keeps the end iterator from being
    // dereferenced.
    const auto report =
        std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
          return line.rfind("Runtime error ", 0) == 0;
        });
    ASSERT_NE(report, lines.end()) << console.Dump();
    EXPECT_TRUE(IsErrorReport(*report)) << *report;
  }
}

}  // namespace
}  // namespace mines::testing
