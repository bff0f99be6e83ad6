// The screen model's output rules, seen through the console services.
#include <gtest/gtest.h>

#include "case_names.h"
#include "console_kit.h"
#include "virtual_console.h"

namespace {

using kit::VirtualConsole;

struct CursorCase {
  const char* name;
  int rows;
  int column, row;   // where the cursor stands before the write
  const char* text;  // what is written there
  int endColumn, endRow;
  // A scroll lifts the whole screen by one row, so the marker's place tells whether one happened
  // even where the cursor ends on the same row either way.
  bool scrolled;  // the marker on row 2 moved up to row 1
  friend std::ostream& operator<<(std::ostream& out, const CursorCase& c) {
    return out << c.name;
  }
};

class CursorRules : public testing::TestWithParam<CursorCase> {};

TEST_P(CursorRules, MoveAsThePcScreenDoes) {
  const CursorCase& c = GetParam();
  VirtualConsole console;
  console.Run([&] {
    // The mode has to be set before the marker is written, because setting it clears the screen.
    kit::SetScreenMode(c.rows);
    // The marker starts on row 2 and not on row 1, where a scroll would push it off the screen and
    // leave nothing to find.
    kit::MoveCursor(1, 2);
    kit::WriteText("marker");
    kit::MoveCursor(c.column, c.row);
    kit::WriteText(c.text);
  });
  EXPECT_EQ(console.CursorColumn(), c.endColumn) << console.Dump();
  EXPECT_EQ(console.CursorRow(), c.endRow) << console.Dump();
  EXPECT_EQ(console.Text(1, c.scrolled ? 1 : 2, 6), "marker") << console.Dump();
}

// In "wrap", a and b fill columns 79 and 80 of row 3, c lands in column 1 of row 4 and the cursor
// stops at column 2. Writing the last cell of a row moves the cursor on at once, not with the next
// character, so one x in the bottom right corner already scrolls. A line feed keeps its column,
// and backspace stops at column 1 without climbing to the row above.
INSTANTIATE_TEST_SUITE_P(
    Output, CursorRules,
    testing::Values(
        CursorCase{"wrap", 25, 79, 3, "abc", 2, 4, false},
        CursorCase{"lastCellOfRow49", 50, 80, 49, "x", 1, 50, false},
        CursorCase{"lastCellOfScreen50", 50, 80, 50, "x", 1, 50, true},
        CursorCase{"lastCellOfScreen25", 25, 80, 25, "x", 1, 25, true},
        CursorCase{"lineFeedOnBottomRow", 50, 5, 50, "\n", 5, 50, true},
        CursorCase{"lineFeedAboveBottom", 25, 5, 24, "\n", 5, 25, false},
        CursorCase{"carriageReturn", 25, 40, 7, "\r", 1, 7, false},
        CursorCase{"backspace", 25, 40, 7, "\b\b", 38, 7, false},
        CursorCase{"backspaceStopsAtColumn1", 25, 2, 7, "\b\b\b", 1, 7, false},
        CursorCase{"bellShowsNothing", 25, 3, 7, "\a", 3, 7, false}),
    kit_test::CaseName());

TEST(ConsoleOutput, ScrollingBlanksTheNewRowInTheCurrentColor) {
  VirtualConsole console;
  console.Run([&] {
    kit::SetScreenMode(50);
    kit::MoveCursor(1, 50);
    kit::WriteText("bottom");
    // The color changes after "bottom" is written and before the scroll, so the blank row must
    // take 12 while the lifted text keeps the color it was written in.
    kit::SetColor(12);
    kit::NewLine();
  });
  EXPECT_EQ(console.RowText(49), "bottom");
  EXPECT_EQ(console.RowText(50), "");
  EXPECT_EQ(console.ColorAt(1, 50), 12);
  EXPECT_EQ(console.ColorAt(1, 49), kit::kStartupColor);
}

TEST(ConsoleOutput, MoveCursorOffTheScreenIsIgnored) {
  VirtualConsole console;
  console.Run([&] {
    // The one valid move comes first: if all four that follow are ignored, the text lands exactly
    // here.
    kit::MoveCursor(10, 5);
    kit::MoveCursor(0, 5);
    kit::MoveCursor(81, 1);
    kit::MoveCursor(1, 50);  // the 25-row screen has no row 50
    kit::MoveCursor(1, 0);
    kit::WriteText("here");
  });
  EXPECT_EQ(console.Text(10, 5, 4), "here");
}

TEST(ConsoleOutput, ClearToEndOfRowKeepsTheCursor) {
  VirtualConsole console;
  console.Run([&] {
    kit::MoveCursor(1, 3);
    kit::WriteText("keep this, lose that");
    // Column 11 is the blank right after the ten characters of "keep this,", so the clearing must
    // include the cursor's own cell and everything to its right.
    kit::MoveCursor(11, 3);
    kit::SetColor(9);
    kit::ClearToEndOfRow();
  });
  EXPECT_EQ(console.RowText(3), "keep this,");
  // Checking column 80 shows that the clearing reaches the edge and paints blanks in the current
  // color, not the one the text had.
  EXPECT_EQ(console.ColorAt(80, 3), 9);
  EXPECT_EQ(console.CursorColumn(), 11);
  EXPECT_EQ(console.CursorRow(), 3);
}

TEST(ConsoleOutput, ColorsBlinkFrom16Up) {
  VirtualConsole console;
  console.Run([&] {
    kit::WriteText("s");
    // 140 is 8 * 16 + 12: the low four bits give color 12, and a value of 16 or more blinks. In
    // the same way 16 is blinking color 0, and 7 afterwards ends the blinking.
    kit::SetColor(140);
    kit::WriteText("a");
    kit::SetColor(16);
    kit::WriteText("b");
    kit::SetColor(7);
    kit::WriteText("c");
  });
  EXPECT_EQ(console.ColorAt(1, 1), kit::kStartupColor);
  EXPECT_FALSE(console.BlinksAt(1, 1));
  EXPECT_EQ(console.ColorAt(2, 1), 12);
  EXPECT_TRUE(console.BlinksAt(2, 1));
  EXPECT_EQ(console.ColorAt(3, 1), 0);
  EXPECT_TRUE(console.BlinksAt(3, 1));
  EXPECT_EQ(console.ColorAt(4, 1), 7);
  EXPECT_FALSE(console.BlinksAt(4, 1));
}

TEST(ConsoleOutput, SetScreenModeClearsAndRestoresTheStartupColor) {
  VirtualConsole console;
  console.Run([&] {
    kit::SetColor(14);
    kit::WriteText("old");
    kit::SetScreenMode(50);
    kit::WriteText("n");
  });
  EXPECT_EQ(console.Rows(), 50);
  // The two blanks prove that "ld" of the old text is gone, and the n in column 1 that the cursor
  // went back to the corner.
  EXPECT_EQ(console.Text(1, 1, 3), "n  ");
  EXPECT_EQ(console.ColorAt(1, 1), kit::kStartupColor);
}

TEST(ConsoleOutput, WriteNumberRightAlignsAndNeverCuts) {
  VirtualConsole console;
  console.Run([&] {
    // The second argument is a least width: 42 is padded to four places, while 123456 keeps all
    // six digits despite a width of 2.
    kit::WriteNumber(42, 4);
    kit::WriteChar('|');
    kit::WriteNumber(-7, 0);
    kit::WriteChar('|');
    kit::WriteNumber(123456, 2);
  });
  EXPECT_EQ(console.RowText(1), "  42|-7|123456");
}

TEST(ConsoleOutput, BellBeeps) {
  VirtualConsole console;
  console.Run([&] { kit::WriteText("\a\a"); });
  EXPECT_EQ(console.Beeps(), 2);
}

TEST(ConsoleOutput, TranscriptKeepsScrolledLinesAndBreaksAfterColumn80) {
  VirtualConsole console;
  console.Run([&] {
    // Thirty lines are more than the 25 rows of the screen, so the first numbers survive only in
    // the transcript.
    for (int i = 0; i < 30; ++i) {
      kit::WriteNumber(i, 0);
      kit::NewLine();
    }
    kit::WriteText(std::string(85, 'x'));
  });
  const std::vector<std::string> lines = console.TranscriptLines();
  // Thirty numbers and the 85 x's, broken into 80 and 5, make 32 lines. The ASSERT protects the
  // indexing below.
  ASSERT_EQ(lines.size(), 32u);
  EXPECT_EQ(lines[0], "0");
  EXPECT_EQ(lines[29], "29");
  EXPECT_EQ(lines[30], std::string(80, 'x'));
  EXPECT_EQ(lines[31], "xxxxx");
}

}  // namespace
