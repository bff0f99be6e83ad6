// The size notice fits every window, down to 1 by 1: no line wider than the
// window, no more lines than it has rows, and what matters most first.
#include "size_notice.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "case_names.h"

namespace kit {
namespace {

// Lays out the notice for one window size at a time and compares it with the exact lines expected,
// then checks those lines against the window's own rows and columns. A case pairs the window with
// the smallest size the program accepts, which decides whether the notice names one size or two.
// The table runs from full sentences through a terse wording to single letters.
struct NoticeCase {
  std::string name;
  WindowSize window;
  WindowSize smallest;
  std::vector<std::string> lines;
  friend std::ostream& operator<<(std::ostream& out, const NoticeCase& c) {
    return out << c.name;
  }
};

class SizeNotice : public ::testing::TestWithParam<NoticeCase> {};

TEST_P(SizeNotice, FitsTheWindow) {
  const NoticeCase& c = GetParam();
  const std::vector<std::string> lines = SizeNoticeLines(c.window, c.smallest);
  EXPECT_EQ(lines, c.lines);
  // These limits are checked apart from the exact lines, so a table entry that is itself too long
  // or too wide fails as well.
  EXPECT_LE(lines.size(), static_cast<size_t>(c.window.rows));
  for (const std::string& line : lines) {
    EXPECT_LE(line.size(), static_cast<size_t>(c.window.columns)) << line;
  }
}

// A least size below 80 by 50 makes the long notice name both sizes; with kFull it names just the
// one.
constexpr WindowSize kLeast{80, 24};
constexpr WindowSize kFull{80, 50};

// Lines break at spaces while words fit: at 20 columns "quit; other keys are" fills the row
// exactly and "ignored." goes to the next. A word wider than the window is cut, so 3 by 2 shows
// "Nee" and "ds", and the rest is dropped for lack of rows.
INSTANTIATE_TEST_SUITE_P(
    , SizeNotice,
    ::testing::Values(
        NoticeCase{
            "WideAndShortWithASmallLayout",
            {80, 20},
            kLeast,
            {"This game needs a window of at least 80 by 24 characters; 80 by "
             "50 shows the",
             "whole picture.", "The window is 80 by 20 now: please enlarge it,",
             "or press Ctrl-C to quit; other keys are ignored."}},
        NoticeCase{"WithoutASmallLayout",
                   {100, 49},
                   kFull,
                   {"This game needs a window of 80 by 50 characters.",
                    "The window is 100 by 49 now: please enlarge it,",
                    "or press Ctrl-C to quit; other keys are ignored."}},
        NoticeCase{
            "NarrowButTall",
            {20, 30},
            kLeast,
            {"This game needs a", "window of at least", "80 by 24 characters;",
             "80 by 50 shows the", "whole picture.", "The window is 20 by",
             "30 now: please", "enlarge it,", "or press Ctrl-C to",
             "quit; other keys are", "ignored."}},
        NoticeCase{"FortyByThree",
                   {40, 3},
                   kLeast,
                   {"Needs 80x24.", "Ctrl-C quits.", "Now 40x3."}},
        NoticeCase{"TenByFive",
                   {10, 5},
                   kLeast,
                   {"Needs", "80x24.", "Ctrl-C", "quits.", "Now 10x5."}},
        NoticeCase{"ThreeByTwo", {3, 2}, kFull, {"Nee", "ds"}},
        NoticeCase{"OneByOne", {1, 1}, kLeast, {"N"}}),
    kit_test::CaseName());

}  // namespace
}  // namespace kit
