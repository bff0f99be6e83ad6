// The board's rules on hand-made boards: the skill table, the neighbour
// count, marking, mark-all, winning and losing.
#include <array>

#include "mines_test_support.h"

namespace mines::testing {
namespace {

using kit::VirtualConsole;

// Both arrays are indexed by skill level, 0 to 9, for a board of the given size.
struct SkillCase {
  uint16_t columns;
  uint16_t rows;
  std::array<uint16_t, 10> bombs;
  std::array<uint16_t, 10> defusers;
};

TEST(SkillTable, GivesTheCountsOfTheWorkedBoards) {
  // Level 0 gives one bomb and three defusers whatever the size. Level 9 gives a fifth of the
  // cells for both counts, rounded down: 196 / 5 = 39, 2025 / 5 = 405 and 1300 / 5 = 260. At level
  // 1 the defusers are three times the bombs, at level 2 twice.
  const SkillCase cases[] = {
      {14,
       14,
       {1, 5, 7, 8, 9, 11, 14, 17, 24, 39},
       {3, 15, 14, 23, 21, 20, 21, 22, 27, 39}},
      {45,
       45,
       {1, 57, 72, 84, 96, 119, 144, 184, 253, 405},
       {3, 171, 144, 99, 108, 128, 151, 189, 256, 405}},
      {50,
       26,
       {1, 37, 46, 54, 61, 76, 92, 118, 162, 260},
       {3, 111, 92, 69, 73, 85, 99, 123, 165, 260}},
  };
  for (const SkillCase& board : cases) {
    for (uint16_t level = 0; level < 10; ++level) {
      ResetState();
      game.columns = board.columns;
      game.rows = board.rows;
      game.skillLevel = level;
      SetSkillCounts();
      EXPECT_EQ(game.bombTotal, board.bombs[level])
          << board.columns << "x" << board.rows << " level " << level;
      EXPECT_EQ(game.defusersTotal, board.defusers[level])
          << board.columns << "x" << board.rows << " level " << level;
    }
  }
}

TEST(SkillTable, LevelOutsideTheTableKeepsTheCounts) {
  ResetState();
  game.columns = 14;
  game.rows = 14;
  game.bombTotal = 7;
  game.defusersTotal = 8;
  // 10 is the first level past the table. No level of the 14 by 14 board pairs 7 bombs with 8
  // defusers, so a count taken from the table would show.
  game.skillLevel = 10;
  SetSkillCounts();
  EXPECT_EQ(game.bombTotal, 7);
  EXPECT_EQ(game.defusersTotal, 8);
}

// The padding keeps the panel text at one width: when F5 goes from level 9 to level 0, "one bomb "
// covers all nine characters of "eliteonly".
TEST(SkillTable, NamesAreNineCharacters) {
  EXPECT_EQ(SkillName(0), "one bomb ");
  EXPECT_EQ(SkillName(4), "medium   ");
  EXPECT_EQ(SkillName(9), "eliteonly");
  for (uint16_t level = 0; level < 10; ++level) {
    EXPECT_EQ(SkillName(level).size(), 9u);
  }
}

TEST(NeighbourCount, EdgeAndCornerCellsCountOnlyBoardNeighbours) {
  // (1, 5) on the left edge has all five board neighbours bombed; (14, 14)
  // in the corner all three.
  SetUpBoard(
      {{1, 4}, {1, 6}, {2, 4}, {2, 5}, {2, 6}, {13, 13}, {13, 14}, {14, 13}});
  // Row 5 of column 1 touches (1, 4), (1, 6) and the three bombs in column 2. Further down, (14,
  // 12) touches only (13, 13) and (14, 13), hence 2.
  EXPECT_EQ(CellCode(1, 5), 5);
  EXPECT_EQ(CellCode(14, 14), 3);
  EXPECT_EQ(CellCode(1, 1), 0);
  EXPECT_EQ(CellCode(14, 12), 2);
  EXPECT_EQ(CellCode(3, 5), 3);
  // A bomb keeps its own code instead of a count, although four other bombs touch this one.
  EXPECT_EQ(CellCode(2, 5), kBombCode);
}

// The cursor cell for the mark keys.
void PutCursor(int column, int row) {
  // The game holds the cursor as offsets from 0, while cells count from 1. Only the state changes
  // here, and ToggleMark takes its cell from it, so this must come first. Column or row 0 would
  // wrap to 65535.
  game.cursorColumn = static_cast<uint16_t>(column - 1);
  game.cursorRow = static_cast<uint16_t>(row - 1);
}

TEST(Marks, StopAtTheDefuserLimitAndUnmarkingGivesOneBack) {
  VirtualConsole console(kDescription);
  // Both bombs lie away from the marked cells, so no mark can win. The two defusers go 2, 1, 0,
  // the third mark is refused, and the unmarking brings the count back to 1.
  SetUpBoard({{5, 5}, {9, 9}}, 2);
  console.Run([&] {
    ShowBoard();
    PutCursor(1, 1);
    ToggleMark();
    PutCursor(1, 2);
    ToggleMark();
    PutCursor(1, 3);
    ToggleMark();  // no defuser left: nothing
    PutCursor(1, 1);
    ToggleMark();  // unmarks even with none left
  });
  EXPECT_EQ(game.defusersLeft, 1);
  EXPECT_EQ(CellCode(1, 1), 0);
  // A mark adds 400 to the cell's code, and unmarking takes it off again, so the empty cell (1, 1)
  // is back at 0.
  EXPECT_EQ(CellCode(1, 2), 400);
  EXPECT_EQ(CellCode(1, 3), 0);
  EXPECT_EQ(console.CharAt(ScreenColumn(1), ScreenRow(1)), kHiddenGlyph);
  EXPECT_EQ(console.ColorAt(ScreenColumn(1), ScreenRow(1)), kDark.hiddenColour);
  EXPECT_EQ(console.CharAt(ScreenColumn(1), ScreenRow(2)), '/');
  EXPECT_EQ(console.ColorAt(ScreenColumn(1), ScreenRow(2)), kDark.markColour);
  EXPECT_EQ(console.CharAt(ScreenColumn(1), ScreenRow(3)), kHiddenGlyph);
  EXPECT_TRUE(game.running);
}

TEST(Marks, RevealedCellsTakeNoMarkAndRevealingMarkedCellsDoesNothing) {
  VirtualConsole console(kDescription);
  SetUpBoard({{1, 1}}, 3);
  console.Run([&] {
    ShowBoard();
    RevealCell(2, 2);  // a "1"
    PutCursor(2, 2);
    ToggleMark();
    PutCursor(1, 1);
    // This mark already wins the game, so both reveals after it run on a finished board. They are
    // called directly, not through the keys, and a loss would show in the status row.
    ToggleMark();
    RevealCell(1, 1);  // marked: not a loss
    RevealCell(2, 2);
  });
  // Revealing adds 200 to the neighbour count: 200 + 1. The refused mark would have made it 601.
  // The marked bomb below holds its bomb code plus 400.
  EXPECT_EQ(CellCode(2, 2), 201);
  EXPECT_EQ(CellCode(1, 1), 500);
  EXPECT_EQ(console.CharAt(ScreenColumn(2), ScreenRow(2)), '1');
  EXPECT_EQ(console.CharAt(ScreenColumn(1), ScreenRow(1)), '/');
  // The only bomb is marked: won.
  EXPECT_FALSE(game.running);
  EXPECT_EQ(console.RowText(50), ">> you win!  game over.");
}

TEST(MarkAll, MarksTheEarliestHiddenCellsInColumnOrder) {
  VirtualConsole console(kDescription);
  // Column 1 holds a revealed cell at row 2 and a marked one at row 4.
  SetUpBoard({{2, 1}, {10, 10}}, 6);
  console.Run([&] {
    ShowBoard();
    // The bomb at (2, 1) touches this cell, so it opens alone as a "1" and no flood uses up the
    // hidden cells that MarkAll needs.
    RevealCell(1, 2);
    PutCursor(1, 4);
    ToggleMark();
    // The cursor stands away from the last cell marked, (1, 7), so the checks at the end can tell
    // whether MarkAll puts it back.
    PutCursor(3, 3);
    MarkAll();
  });
  std::vector<std::pair<int, int>> marked;
  // Columns run in the outer loop to gather the cells in the order MarkAll takes them. Codes from
  // 400 up are marked cells, with or without a bomb.
  for (int column = 1; column <= 14; ++column) {
    for (int row = 1; row <= 14; ++row) {
      if (CellCode(column, row) >= 400) marked.emplace_back(column, row);
    }
  }
  // Five defusers were left after (1, 4): rows 1, 3, 5, 6, 7 of column 1.
  const std::vector<std::pair<int, int>> expected{{1, 1}, {1, 3}, {1, 4},
                                                  {1, 5}, {1, 6}, {1, 7}};
  EXPECT_EQ(marked, expected);
  EXPECT_EQ(game.defusersLeft, 0);
  EXPECT_TRUE(game.running);  // the bomb at (2, 1) stayed unmarked
  EXPECT_EQ(console.CursorColumn(), ScreenColumn(3));
  EXPECT_EQ(console.CursorRow(), ScreenRow(3));
}

TEST(MarkAll, WithDefusersForEveryHiddenCellAlwaysWins) {
  VirtualConsole console(kDescription);
  // 196 defusers cover all 14 * 14 cells. The bomb at (14, 14) comes last in column order, so the
  // win needs the very last defuser.
  SetUpBoard({{14, 14}, {7, 3}}, 196);
  console.Run([&] {
    ShowBoard();
    MarkAll();
  });
  EXPECT_FALSE(game.running);
  EXPECT_EQ(game.defusersLeft, 0);
  EXPECT_EQ(console.RowText(50), ">> you win!  game over.");
}

TEST(Win, ComesWithSpareWrongMarksAndBlinksTheMarkedBombs) {
  VirtualConsole console(kDescription);
  SetUpBoard({{3, 3}, {8, 8}}, 5);
  console.Run([&] {
    ShowBoard();
    PutCursor(1, 1);
    ToggleMark();  // wrong
    PutCursor(3, 3);
    ToggleMark();
    PutCursor(8, 8);
    // The second bomb's mark wins at once, with the wrong mark still in place and two of the five
    // defusers unused.
    ToggleMark();
  });
  EXPECT_FALSE(game.running);
  EXPECT_EQ(console.RowText(50), ">> you win!  game over.");
  EXPECT_EQ(console.ColorAt(1, 50), kDark.statusColour);
  for (auto [column, row] : {std::pair{3, 3}, std::pair{8, 8}}) {
    EXPECT_EQ(console.CharAt(ScreenColumn(column), ScreenRow(row)), '/');
    EXPECT_TRUE(console.BlinksAt(ScreenColumn(column), ScreenRow(row)));
    EXPECT_EQ(console.ColorAt(ScreenColumn(column), ScreenRow(row)),
              kDark.markColour);
  }
  EXPECT_EQ(console.CharAt(ScreenColumn(1), ScreenRow(1)), '/');
  EXPECT_FALSE(console.BlinksAt(ScreenColumn(1), ScreenRow(1)));
  EXPECT_EQ(console.CursorColumn(), ScreenColumn(8));
  EXPECT_EQ(console.CursorRow(), ScreenRow(8));
}

TEST(Win, NeedsEveryBombMarkedNotJustEnoughMarks) {
  VirtualConsole console(kDescription);
  // Both defusers get used, so there are as many marks as bombs, yet (8, 8) stays unmarked and the
  // game must go on.
  SetUpBoard({{3, 3}, {8, 8}}, 2);
  console.Run([&] {
    ShowBoard();
    PutCursor(3, 3);
    ToggleMark();
    PutCursor(1, 1);
    ToggleMark();
  });
  EXPECT_TRUE(game.running);
  EXPECT_EQ(console.RowText(50), "");
}

TEST(Loss, BlinksEveryBombAndLeavesWrongMarksSteady) {
  VirtualConsole console(kDescription);
  SetUpBoard({{3, 3}, {8, 8}, {12, 2}}, 5);
  console.Run([&] {
    ShowBoard();
    PutCursor(8, 8);
    ToggleMark();
    PutCursor(1, 1);
    ToggleMark();  // wrong
    PutCursor(5, 6);
    RevealCell(3, 3);
  });
  EXPECT_FALSE(game.running);
  EXPECT_EQ(console.RowText(50), ">> you lose.  game over.");
  EXPECT_EQ(console.ColorAt(1, 50), kDark.statusColour);
  // (12, 2) was never touched: a loss shows the unmarked bombs as well as the one that was hit.
  for (auto [column, row] : {std::pair{3, 3}, std::pair{12, 2}}) {
    EXPECT_EQ(console.CharAt(ScreenColumn(column), ScreenRow(row)), '!');
    EXPECT_TRUE(console.BlinksAt(ScreenColumn(column), ScreenRow(row)));
    EXPECT_EQ(console.ColorAt(ScreenColumn(column), ScreenRow(row)),
              kDark.bombColour);
  }
  // A correctly marked bomb keeps its "/" and only starts to blink, which sets it apart from the
  // wrong mark at (1, 1).
  EXPECT_EQ(console.CharAt(ScreenColumn(8), ScreenRow(8)), '/');
  EXPECT_TRUE(console.BlinksAt(ScreenColumn(8), ScreenRow(8)));
  EXPECT_EQ(console.CharAt(ScreenColumn(1), ScreenRow(1)), '/');
  EXPECT_FALSE(console.BlinksAt(ScreenColumn(1), ScreenRow(1)));
  EXPECT_EQ(console.CharAt(ScreenColumn(2), ScreenRow(2)), kHiddenGlyph);
  // Hitting a bomb doesn't add the 200 of a revealed cell to its code.
  EXPECT_EQ(CellCode(3, 3), kBombCode);
  // The cursor goes back to the cursor cell, not the bomb.
  EXPECT_EQ(console.CursorColumn(), ScreenColumn(5));
  EXPECT_EQ(console.CursorRow(), ScreenRow(6));
}

}  // namespace
}  // namespace mines::testing
