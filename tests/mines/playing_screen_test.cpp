// The 80 by 50 playing screen: the frame, the titles, the counters and the
// key help at the places of each board size.
#include "mines_test_support.h"
#include "screen_picture.h"

namespace mines::testing {
namespace {

using kit::VirtualConsole;

// The title is 21 characters long: five letters with four gaps of four spaces. The tests read
// exactly 21 characters from column 2, so a new title needs those lengths changed as well.
constexpr std::string_view kTitle = "m    i    r    t    z";

// Takes one BoardSize per run; its operator<< gives the size in failure messages.
class BoardSizes : public ::testing::TestWithParam<BoardSize> {};

// Only the two menu answers are typed and no F1, so this is the screen before a game: both
// counters stand at 0 and the board area is blank.
TEST_P(BoardSizes, FrameAndSideTextStandAroundTheBoard) {
  const BoardSize& size = GetParam();
  VirtualConsole console(kDescription, kClock);
  RunScript(console, Menus("4", size.choice));
  ASSERT_EQ(console.Rows(), 50);
  EXPECT_EQ(game.columns, size.columns);
  EXPECT_EQ(game.rows, size.rows);
  EXPECT_EQ(game.boardLeft, size.left);
  EXPECT_EQ(game.boardTop, size.top);

  // The frame lies one cell outside the board. For the 14 by 14 board at (46, 18) this gives left
  // 45, right 46 + 14 = 60, top 17 and bottom 18 + 14 = 32. Right and bottom need no further + 1,
  // because the last cell is already at left + columns - 1.
  const int left = size.left - 1;
  const int right = size.left + size.columns;
  const int top = size.top - 1;
  const int bottom = size.top + size.rows;
  const uint8_t frame = 7;  // the ugly scheme: frame 7, text 13
  const uint8_t text = 13;
  // CharAt gives raw code page 437 bytes, here the four single-line corners; 0xC4 and 0xB3 below
  // are the horizontal and vertical lines.
  EXPECT_EQ(console.CharAt(left, top), 0xDA);
  EXPECT_EQ(console.CharAt(right, top), 0xBF);
  EXPECT_EQ(console.CharAt(left, bottom), 0xC0);
  EXPECT_EQ(console.CharAt(right, bottom), 0xD9);
  EXPECT_EQ(console.Text(left + 1, top, size.columns),
            std::string(size.columns, '\xC4'));
  // The loop leaves out the two corner rows, which hold lines and corners instead of blanks.
  for (int row = top + 1; row < bottom; ++row) {
    EXPECT_EQ(console.CharAt(left, row), 0xB3);
    EXPECT_EQ(console.CharAt(right, row), 0xB3);
    EXPECT_EQ(console.ColorAt(right, row), frame);
    EXPECT_EQ(console.Text(left + 1, row, size.columns),
              std::string(size.columns, ' '));
  }
  EXPECT_EQ(console.ColorAt(left, top), frame);
  EXPECT_EQ(console.ColorAt(right, bottom), frame);

  EXPECT_EQ(console.Text(2, top, 21), kTitle);
  EXPECT_EQ(console.Text(2, bottom, 21), kTitle);
  EXPECT_EQ(console.ColorAt(2, top), text);
  // The counters and the skill line are placed from the board's top, the key help from its bottom.
  // On a 14-row board at row 18 they stand on rows 20, 22 and 24, and the help on 26, 28 and 30,
  // so the two groups keep apart even at the smallest height.
  EXPECT_EQ(console.Text(1, size.top + 2, 19), "total bombs  :    0");
  EXPECT_EQ(console.Text(1, size.top + 4, 19), "defusers left:    0");
  EXPECT_EQ(console.Text(1, size.top + 6, 26), "skill level: (4) medium   ");
  EXPECT_EQ(console.ColorAt(1, size.top + 6), text);
  EXPECT_EQ(console.Text(1, size.top + size.rows - 6, 26),
            "press f1 for new game     ");
  EXPECT_EQ(console.Text(1, size.top + size.rows - 4, 26),
            "press f5 to toggle skill  ");
  EXPECT_EQ(console.Text(1, size.top + size.rows - 2, 26),
            "press f10 to quit         ");
  EXPECT_EQ(console.ColorAt(1, size.top + size.rows - 2), text);
  EXPECT_EQ(console.RowText(50), "");
  // The cursor already rests on the board's first cell while no game runs.
  EXPECT_EQ(console.CursorColumn(), size.left);
  EXPECT_EQ(console.CursorRow(), size.top);
}

// Where the terminal may keep function keys for itself, the row below the
// keys that start and quit says the second way to type them, in the side
// text's color; every other row is as in any other terminal.
TEST_P(BoardSizes, EscWayStandsBelowTheKeysThatStartAndQuit) {
  const BoardSize& size = GetParam();
  VirtualConsole plain(kDescription, kClock);
  RunScript(plain, Menus("4", size.choice));
  VirtualConsole taken(kDescription, kClock);
  // Set before the script runs, because the key help is drawn during the run.
  taken.SetFunctionKeysMayBeTaken(true);
  RunScript(taken, Menus("4", size.choice));
  const int newGameRow = size.top + size.rows - 6;
  const int quitRow = size.top + size.rows - 2;
  // Both consoles run the same script, so the plain one serves as the expected picture for all 50
  // rows apart from the two that gain a text.
  for (int row = 1; row <= 50; ++row) {
    if (row == newGameRow + 1 || row == quitRow + 1) {
      EXPECT_EQ(plain.Text(1, row, 26), std::string(26, ' '));
      EXPECT_EQ(taken.Text(1, row, 26), row == newGameRow + 1
                                            ? "      or esc 1            "
                                            : "      or esc 0            ");
      // Column 7 holds the first letter of the text, after six blanks; 13 is the text color of the
      // ugly scheme.
      EXPECT_EQ(taken.ColorAt(7, row), 13) << "row " << row;
      // Columns 27 to 80, the 54 to the right of the side text, must not change on these two rows
      // either.
      EXPECT_EQ(taken.Text(27, row, 54), plain.Text(27, row, 54));
    } else {
      EXPECT_EQ(taken.RowText(row), plain.RowText(row)) << "row " << row;
    }
  }
}

// The whole screen of the smallest board before the first game: the
// frame one cell outside the 14 by 14 board at (46, 18), the titles on the
// frame's rows, the counters and the key help beside it.
TEST(PlayingScreen, SmallestBoardAsAPicture) {
  VirtualConsole console(kDescription, kClock);
  RunScript(console, Menus("4", "1"));
  // Sixteen empty rows come first, so the picture's 16 rows fall on screen rows 17 to 32; the
  // resize below adds the empty rows up to 50.
  std::vector<std::string> expected(16, "");
  // clang-format off
  for (const char* row : {
      " m    i    r    t    z                      ┌──────────────┐",
      "                                            │              │",
      "                                            │              │",
      "total bombs  :    0                         │              │",
      "                                            │              │",
      "defusers left:    0                         │              │",
      "                                            │              │",
      "skill level: (4) medium                     │              │",
      "                                            │              │",
      "press f1 for new game                       │              │",
      "                                            │              │",
      "press f5 to toggle skill                    │              │",
      "                                            │              │",
      "press f10 to quit                           │              │",
      "                                            │              │",
      " m    i    r    t    z                      └──────────────┘",
  }) {
    expected.emplace_back(row);
  }
  // clang-format on
  expected.resize(50, "");
  screen_picture::ExpectRows(screen_picture::Rows(console, 1, 1, 80, 50),
                             expected, 1);
}

// Runs both BoardSizes tests once for each of the eight menu sizes.
INSTANTIATE_TEST_SUITE_P(AllSizes, BoardSizes,
                         ::testing::ValuesIn(kBoardSizes));

// The places the layout gives in screen terms, for the three boards whose
// rows and columns are worth spelling out.
TEST(PlayingScreen, HugeSquareUsesRowsOneToFortySeven) {
  // The numbers are written out instead of computed from kBoardSizes, so a wrong entry in that
  // table cannot hide a misplaced screen. The board is 45 by 45 from (31, 2), which puts the
  // frame's corners at (30, 1) and (76, 47).
  VirtualConsole console(kDescription, kClock);
  RunScript(console, Menus("1", "4"));
  EXPECT_EQ(console.CharAt(30, 1), 0xDA);
  EXPECT_EQ(console.CharAt(76, 47), 0xD9);
  EXPECT_EQ(console.Text(2, 1, 21), kTitle);
  EXPECT_EQ(console.Text(1, 4, 15), "total bombs  : ");
  EXPECT_EQ(console.Text(1, 6, 15), "defusers left: ");
  EXPECT_EQ(console.Text(1, 8, 14), "skill level: (");
  EXPECT_EQ(console.Text(1, 41, 21), "press f1 for new game");
  EXPECT_EQ(console.Text(1, 43, 24), "press f5 to toggle skill");
  EXPECT_EQ(console.Text(1, 45, 17), "press f10 to quit");
  EXPECT_EQ(console.Text(2, 47, 21), kTitle);
}

TEST(PlayingScreen, SmallSquareAndWideRectangle) {
  VirtualConsole small(kDescription, kClock);
  RunScript(small, Menus("1", "1"));
  EXPECT_EQ(small.CharAt(45, 17), 0xDA);
  EXPECT_EQ(small.CharAt(60, 32), 0xD9);
  EXPECT_EQ(small.Text(1, 20, 11), "total bombs");
  EXPECT_EQ(small.Text(1, 22, 8), "defusers");
  EXPECT_EQ(small.Text(1, 24, 5), "skill");
  EXPECT_EQ(small.Text(1, 26, 5), "press");
  EXPECT_EQ(small.Text(1, 30, 5), "press");

  // This board is 50 by 26 from (28, 12), so the skill line is on row 12 + 6 = 18 and the frame's
  // left edge in column 27.
  VirtualConsole wide(kDescription, kClock);
  RunScript(wide, Menus("1", "8"));
  // The frame starts right after the 26 characters of the skill line.
  EXPECT_EQ(wide.RowText(18), std::string("skill level: (4) medium   ") +
                                  '\xB3' + std::string(50, ' ') + '\xB3');
  EXPECT_EQ(wide.CharAt(78, 11), 0xBF);
}

// The counts are strings padded to four characters, because they are compared together with the
// 15-character label as one text of 19.
struct SkillCase {
  std::string size;
  int f5Presses;
  std::string bombs, defusers, skillLine;
  friend std::ostream& operator<<(std::ostream& out, const SkillCase& c) {
    return out << "size " << c.size << " after " << c.f5Presses << " F5";
  }
};

class SkillCounters : public ::testing::TestWithParam<SkillCase> {};

TEST_P(SkillCounters, NewGameShowsTheLevelsCounts) {
  const SkillCase& skill = GetParam();
  VirtualConsole console(kDescription, kClock);
  // Only sizes "1" and "4" are used below; a case for a board with another top row needs its own
  // value here.
  const int top = skill.size == "4" ? 2 : 18;
  // F5 has to come before F1: the counters are filled when the game starts, and F5 changes nothing
  // on the screen while a game runs.
  RunScript(console, Menus("2", skill.size)
                         .Key(kit::scan::F5, skill.f5Presses)
                         .Key(kit::scan::F1));
  EXPECT_EQ(console.Text(1, top + 2, 19), "total bombs  : " + skill.bombs);
  EXPECT_EQ(console.Text(1, top + 4, 19), "defusers left: " + skill.defusers);
  EXPECT_EQ(console.Text(1, top + 6, 26), skill.skillLine);
}

// Each run starts from a fresh state at level 4, and each F5 goes one level up, from 9 back to 0.
// Five presses therefore give 9, six give 0 and eight give (4 + 8) mod 10 = 2.
INSTANTIATE_TEST_SUITE_P(
    WorkedBoards, SkillCounters,
    ::testing::Values(
        SkillCase{"1", 0, "   9", "  21", "skill level: (4) medium   "},
        SkillCase{"1", 5, "  39", "  39", "skill level: (9) eliteonly"},
        SkillCase{"1", 6, "   1", "   3", "skill level: (0) one bomb "},
        SkillCase{"1", 7, "   5", "  15", "skill level: (1) too easy "},
        SkillCase{"4", 4, " 253", " 256", "skill level: (8) very hard"},
        SkillCase{"4", 5, " 405", " 405", "skill level: (9) eliteonly"},
        SkillCase{"4", 8, "  72", " 144", "skill level: (2) very easy"}));

// F1 turns the blank board into hidden cells, drawn as the byte 0xF0. The 28 by 14 board starts at
// (39, 18), so it fills columns 39 to 66 and rows 18 to 31; the color is checked in its first and
// last columns.
TEST(PlayingScreen, NewGameDrawsTheHiddenBoard) {
  VirtualConsole console(kDescription, kClock);
  RunScript(console, Menus("3", "5").Key(kit::scan::F1));
  EXPECT_TRUE(game.running);
  for (int row = 18; row < 18 + 14; ++row) {
    EXPECT_EQ(console.Text(39, row, 28), std::string(28, '\xF0'));
    EXPECT_EQ(console.ColorAt(39, row), 15);
    EXPECT_EQ(console.ColorAt(66, row), 15);
  }
  EXPECT_EQ(console.RowText(50), "");
  EXPECT_EQ(console.CursorColumn(), 39);
  EXPECT_EQ(console.CursorRow(), 18);
}

}  // namespace
}  // namespace mines::testing
