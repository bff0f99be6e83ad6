// The screen model's stamps of what changed, which a presenter reads to look
// only at the rows a program changed: each change renews the stamps of the
// rows it touched and no other, and no two screens share a stamp.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "case_names.h"
#include "screen.h"

namespace {

using kit::Screen;

// Runs one change on a prepared screen of 50 rows and compares the stamps of its rows and its hint
// before and after, so a stamp renewed needlessly fails just as one left stale does. Each case
// carries the change as a function and the rows it should renew; the test body does the setup and
// the comparison. A separate test puts two screens through the same calls and expects their stamps
// to differ.
struct StampCase {
  const char* name;
  std::function<void(Screen&)> change;
  std::set<int> rows;  // the rows whose stamp is new; all 50 when {0}
  bool hint = false;   // the hint's stamp is new
  friend std::ostream& operator<<(std::ostream& out, const StampCase& c) {
    return out << c.name;
  }
};

class RowStamps : public testing::TestWithParam<StampCase> {};

TEST_P(RowStamps, RenewOnlyWhatChanged) {
  Screen screen;
  screen.SetMode(50);
  // The cases rely on this picture: the cursor ends on column 5 of row 7, which holds the 's' of
  // "row seven", so writing 's' there changes nothing and 'Q' does.
  screen.MoveCursor(1, 7);
  for (char c : std::string_view("row seven")) screen.Write(c);
  screen.MoveCursor(1, 50);
  screen.Write('z');
  screen.MoveCursor(5, 7);
  // Row n is kept at index n - 1, since rows count from 1.
  std::array<uint64_t, 50> before{};
  for (int row = 1; row <= 50; ++row) before[row - 1] = screen.RowStamp(row);
  const uint64_t hintBefore = screen.HintStamp();

  GetParam().change(screen);

  const std::set<int>& rows = GetParam().rows;
  for (int row = 1; row <= 50; ++row) {
    // Row 0 does not exist, so it can stand for every row; an empty set means none.
    const bool renewed = rows.count(0) != 0 || rows.count(row) != 0;
    EXPECT_EQ(screen.RowStamp(row) != before[row - 1], renewed)
        << "row " << row;
  }
  EXPECT_EQ(screen.HintStamp() != hintBefore, GetParam().hint);
}

INSTANTIATE_TEST_SUITE_P(
    Screen, RowStamps,
    testing::Values(
        StampCase{"aGlyph", [](Screen& s) { s.Write('Q'); }, {7}},
        StampCase{"theSameGlyphAgain", [](Screen& s) { s.Write('s'); }, {}},
        StampCase{"theSameGlyphInAnotherColor",
                  [](Screen& s) {
                    s.SetColor(12);
                    s.Write('s');
                  },
                  {7}},
        StampCase{"aGlyphThatWrapsPastColumn80",
                  [](Screen& s) {
                    s.MoveCursor(80, 9);
                    // This fills column 80 of row 9, and the 'b' after it lands on row 10, so both
                    // rows are renewed.
                    s.Write('a');
                    s.Write('b');
                  },
                  {9, 10}},
        StampCase{"aClearToTheEndOfTheRow",
                  [](Screen& s) { s.ClearToEndOfRow(); },
                  {7}},
        StampCase{"aScrollAtTheBottom",
                  [](Screen& s) {
                    s.MoveCursor(1, 50);
                    // A line feed on the last row moves the whole picture up, hence all 50 stamps.
                    s.Write(10);
                  },
                  {0}},
        StampCase{"cursorFocusBellAndColor",
                  [](Screen& s) {
                    s.MoveCursor(30, 30);
                    s.SetFocus(2, 2);
                    s.SetAnswering(true);
                    s.Write(7);
                    s.SetColor(3);
                  },
                  {}},
        StampCase{
            "theHint", [](Screen& s) { s.SetHint(14, "keys"); }, {}, true},
        StampCase{"aNewMode", [](Screen& s) { s.SetMode(50); }, {0}, true}),
    kit_test::CaseName());

TEST(RowStamps, NoTwoScreensShareAStamp) {
  Screen first;
  Screen second;
  first.SetMode(50);
  second.SetMode(50);
  // Row 1 is written on both screens while row 2 has only had its mode set, so both kinds of stamp
  // are compared.
  first.Write('a');
  second.Write('a');
  EXPECT_NE(first.RowStamp(1), second.RowStamp(1));
  EXPECT_NE(first.RowStamp(2), second.RowStamp(2));
}

}  // namespace
