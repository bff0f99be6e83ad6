// The keys of the playing screen in each state: idle before any game,
// running, and over after a win or a loss.
#include <functional>

#include "mines_test_support.h"

namespace mines::testing {
namespace {

using kit::VirtualConsole;
namespace scan = kit::scan;

// The 14 by 14 board in the bright scheme: cells from (46, 18), status
// color 15.
KeyScript SmallBoard() { return Menus("2", "1"); }

// The first board cell, in column order, that satisfies `wanted` on the
// board that the script leaves.
std::pair<int, int> FindCell(const std::function<bool(uint16_t)>& wanted) {
  // The search reads the shared game state, so a script must have run first, and the result
  // belongs to the latest one.
  for (int column = 1; column <= game.columns; ++column) {
    for (int row = 1; row <= game.rows; ++row) {
      if (wanted(CellCode(column, row))) return {column, row};
    }
  }
  // The test is marked as failed, but the caller still gets a valid cell to go on with.
  ADD_FAILURE() << "no such cell";
  return {1, 1};
}

// Keys that take the cursor from (1, 1) to the cell.
KeyScript GoTo(std::pair<int, int> cell) {
  // The cell (3, 5) takes 2 presses of Right and 4 of Down. The count is right only if the cursor
  // is still on (1, 1), where a new game puts it.
  return KeyScript()
      .Key(scan::Right, cell.first - 1)
      .Key(scan::Down, cell.second - 1);
}

TEST(IdleKeys, OnlyF1F5AndF10Act) {
  VirtualConsole console(kDescription, kClock);
  RunScript(console, SmallBoard()
                         .Key(scan::Down)
                         .Key(scan::Right)
                         .Key(scan::End)
                         .Key(scan::PgDn)
                         .Type(" /`")
                         .Key(scan::F2));
  EXPECT_FALSE(game.running);
  EXPECT_EQ(game.cursorColumn, 0);
  EXPECT_EQ(game.cursorRow, 0);
  EXPECT_EQ(console.CursorColumn(), 46);
  EXPECT_EQ(console.CursorRow(), 18);
  // Before the first game the board area is blank, without even hidden cells.
  EXPECT_EQ(console.Text(46, 18, 14), std::string(14, ' '));
  EXPECT_EQ(console.RowText(50), "");
}

TEST(IdleKeys, F5StepsTheLevelUpToNineThenToZero) {
  // The level starts at 4, so 5 presses reach 9, the sixth wraps to 0 and 10 come full circle to
  // 4.
  const std::pair<int, std::string> steps[] = {{1, "(5) skilled  "},
                                               {5, "(9) eliteonly"},
                                               {6, "(0) one bomb "},
                                               {10, "(4) medium   "}};
  for (const auto& [presses, shown] : steps) {
    VirtualConsole console(kDescription, kClock);
    RunScript(console, SmallBoard().Key(scan::F5, presses));
    EXPECT_EQ(console.Text(1, 24, 26), "skill level: " + shown) << presses;
    // F5 changes the level alone; the bomb total stays 0 until a game starts.
    EXPECT_EQ(console.Text(1, 20, 19), "total bombs  :    0");
  }
}

TEST(RunningKeys, F5DoesNothingDuringAGame) {
  VirtualConsole console(kDescription, kClock);
  RunScript(console, SmallBoard().Key(scan::F1).Key(scan::F5));
  EXPECT_EQ(game.skillLevel, 4);
  EXPECT_EQ(console.Text(1, 24, 26), "skill level: (4) medium   ");
}

struct CursorCase {
  std::vector<uint8_t> scans;
  int column, row;  // cursor offsets afterwards
};

TEST(RunningKeys, CursorKeysStopAtTheEdgesAndLeaveTheCursorOnTheCell) {
  // On 14 columns and rows the offsets run from 0 to 13. End and Home change only the column, PgDn
  // and PgUp only the row. In the last case Down gives row 1, End column 13, Left column 12 and Up
  // row 0 again.
  const CursorCase cases[] = {
      {{scan::Up, scan::Left}, 0, 0},
      {{scan::Down, scan::Down, scan::Right}, 1, 2},
      {{scan::End, scan::Right}, 13, 0},
      {{scan::PgDn, scan::Down}, 0, 13},
      {{scan::End, scan::PgDn, scan::Home}, 0, 13},
      {{scan::End, scan::PgDn, scan::PgUp}, 13, 0},
      {{scan::Down, scan::End, scan::Left, scan::Up}, 12, 0},
  };
  for (const CursorCase& test : cases) {
    KeyScript keys = SmallBoard().Key(scan::F1);
    for (uint8_t code : test.scans) keys.Key(code);
    VirtualConsole console(kDescription, kClock);
    RunScript(console, keys);
    EXPECT_EQ(game.cursorColumn, test.column);
    EXPECT_EQ(game.cursorRow, test.row);
    EXPECT_EQ(console.CursorColumn(), 46 + test.column);
    EXPECT_EQ(console.CursorRow(), 18 + test.row);
  }
}

TEST(RunningKeys, SpaceRevealsTheCursorCellAndTheCursorStaysThere) {
  // This run only finds a suitable cell. Bombs follow the clock, so the second run, with the same
  // start time and the same keys up to F1, gets the same board. A key added before F1 must go into
  // both scripts.
  VirtualConsole first(kDescription, kClock);
  RunScript(first, SmallBoard().Key(scan::F1));
  const auto numbered =
      FindCell([](uint16_t code) { return code >= 1 && code <= 8; });
  // The count has to be read now, because the next script replaces the shared game state.
  const uint16_t count = CellCode(numbered.first, numbered.second);

  VirtualConsole console(kDescription, kClock);
  RunScript(console, SmallBoard().Key(scan::F1).Then(GoTo(numbered)).Type(" "));
  // The cell (1, 1) is at screen position (46, 18), hence 45 and 17 plus the cell's numbers.
  const int column = 45 + numbered.first;
  const int row = 17 + numbered.second;
  EXPECT_EQ(console.CharAt(column, row), '0' + count);
  EXPECT_EQ(console.ColorAt(column, row), 10);
  EXPECT_EQ(console.CursorColumn(), column);
  EXPECT_EQ(console.CursorRow(), row);
}

TEST(RunningKeys, F1AnsweredNoKeepsTheGameAndClearsTheStatusRow) {
  VirtualConsole first(kDescription, kClock);
  RunScript(first, SmallBoard().Key(scan::F1).Key(scan::Down));
  // This is a copy, since the second script works on the same global game.
  const kit::CellGrid board = game.grid;

  VirtualConsole console(kDescription, kClock);
  RunScript(console,
            SmallBoard().Key(scan::F1).Key(scan::Down).Key(scan::F1).Type("n"));
  EXPECT_TRUE(game.running);
  EXPECT_EQ(game.grid.cells, board.cells);
  // The row reached with Down before the question is kept too; a new game would have set it to 0.
  EXPECT_EQ(game.cursorRow, 1);
  EXPECT_EQ(console.RowText(50), "");
}

TEST(RunningKeys, F1AnsweredYesStartsANewGameAtOnce) {
  VirtualConsole console(kDescription, kClock);
  console.RecordTerminalOutput();
  RunScript(console, SmallBoard()
                         .Key(scan::F1)
                         .Key(scan::Down)
                         .Type(" ")
                         .Key(scan::F1)
                         .Type("Y"));
  EXPECT_TRUE(game.running);
  // The Down before the question had moved the cursor to row 1, so 0 shows that the new game reset
  // it.
  EXPECT_EQ(game.cursorRow, 0);
  int revealed = 0;
  for (int column = 1; column <= 14; ++column) {
    for (int row = 1; row <= 14; ++row)
      revealed += CellCode(column, row) >= 200;
  }
  EXPECT_EQ(revealed, 0);
  EXPECT_EQ(console.Text(46, 18, 14), std::string(14, '\xF0'));
  EXPECT_EQ(console.RowText(50), "");
  // Each placement shows the wait message once, so two writes with it mean that the answer led to
  // a second placement.
  int waitMessages = 0;
  for (const std::string& write : console.TerminalWrites()) {
    waitMessages += write.find("distributed") != std::string::npos;
  }
  EXPECT_EQ(waitMessages, 2);
  EXPECT_EQ(console.CursorColumn(), 46);
  EXPECT_EQ(console.CursorRow(), 18);
}

TEST(F10, AnsweredNoShowsExcellentAndPlayGoesOn) {
  for (bool running : {false, true}) {
    KeyScript keys = SmallBoard();
    if (running) keys.Key(scan::F1);
    keys.Key(scan::F10).Type("n");
    VirtualConsole console(kDescription, kClock);
    const kit::RunResult result = RunScript(console, keys);
    EXPECT_TRUE(result.scriptEnded);
    // The reply stays on the status row, unlike after a no to F1, which leaves that row empty.
    EXPECT_EQ(console.RowText(50), "excellent!!!");
    EXPECT_EQ(console.ColorAt(1, 50), 15);
    EXPECT_EQ(game.running, running);
    EXPECT_EQ(console.CursorColumn(), 46);
    EXPECT_EQ(console.CursorRow(), 18);
  }
}

TEST(F10, AnsweredYesEndsWithTheGoodbyeAndExitCode1) {
  for (bool running : {false, true}) {
    for (const char* yes : {"y", "Y"}) {
      KeyScript keys = SmallBoard();
      if (running) keys.Key(scan::F1);
      keys.Key(scan::F10).Type(yes);
      VirtualConsole console(kDescription, kClock);
      const kit::RunResult result = RunScript(console, keys);
      EXPECT_TRUE(result.exited);
      // A confirmed quit ends with 1, not 0, with or without a running game.
      EXPECT_EQ(result.exitCode, 1);
      EXPECT_EQ(console.Rows(), 25);
      EXPECT_EQ(console.TranscriptLines().back(),
                "*** the game is done.  goodbye.");
      EXPECT_EQ(console.RowText(2), "*** the game is done.  goodbye.");
      EXPECT_EQ(console.ColorAt(1, 2), 7);
    }
  }
}

TEST(F10, QuestionShowsOnTheStatusRowWhileWaiting) {
  VirtualConsole console(kDescription, kClock);
  // The script stops with the question unanswered, so the status row still holds it.
  RunScript(console, SmallBoard().Key(scan::F10));
  EXPECT_EQ(console.RowText(50), "are you sure?");
  EXPECT_EQ(console.ColorAt(1, 50), 15);
}

// An extended key answers no with its leading 0; its scan code then comes
// as an ordinary key (Down is 80, "P"), which does nothing.
TEST(Answers, ExtendedKeyAnswersNoAndItsScanCodeDoesNothing) {
  // The 0 of Down answers the first question and its 80 is ignored, so the row stays 0. The 0 of
  // F10 then answers the question of F1, which clears "excellent!!!" from the status row. Only
  // Right acts as a cursor key.
  VirtualConsole console(kDescription, kClock);
  RunScript(console, SmallBoard()
                         .Key(scan::F1)
                         .Key(scan::F10)
                         .Key(scan::Down)
                         .Key(scan::F1)
                         .Key(scan::F10)
                         .Key(scan::Right));
  EXPECT_TRUE(game.running);
  EXPECT_EQ(game.cursorColumn, 1);
  EXPECT_EQ(game.cursorRow, 0);
  EXPECT_EQ(console.RowText(50), "");
}

TEST(WholeGame, MarkingTheOnlyBombWins) {
  VirtualConsole first(kDescription, kClock);
  // Six presses of F5 take the level from 4 through 9 to 0, which has one bomb and three defusers.
  // The single mark therefore wins and leaves the 2 checked at the end.
  const KeyScript start = SmallBoard().Key(scan::F5, 6).Key(scan::F1);
  RunScript(first, start);
  const auto bomb = FindCell([](uint16_t code) { return code == kBombCode; });

  VirtualConsole console(kDescription, kClock);
  KeyScript keys = start;
  keys.Then(GoTo(bomb)).Type("/");
  RunScript(console, keys);
  EXPECT_FALSE(game.running);
  EXPECT_EQ(console.RowText(50), ">> you win!  game over.");
  EXPECT_EQ(console.CharAt(45 + bomb.first, 17 + bomb.second), '/');
  EXPECT_TRUE(console.BlinksAt(45 + bomb.first, 17 + bomb.second));
  EXPECT_EQ(console.Text(1, 22, 19), "defusers left:    2");
}

TEST(WholeGame, AfterALossOnlyF1F5AndF10Act) {
  VirtualConsole first(kDescription, kClock);
  const KeyScript start = SmallBoard().Key(scan::F1);
  RunScript(first, start);
  const auto bomb = FindCell([](uint16_t code) { return code == kBombCode; });

  VirtualConsole lost(kDescription, kClock);
  // The script grows from run to run, and each console replays it from the menus on. With the same
  // clock, every run meets the same board and the same loss.
  KeyScript keys = start;
  keys.Then(GoTo(bomb)).Type(" ");
  RunScript(lost, keys);
  EXPECT_FALSE(game.running);
  EXPECT_EQ(lost.RowText(50), ">> you lose.  game over.");
  EXPECT_EQ(lost.CharAt(45 + bomb.first, 17 + bomb.second), '!');
  // The board is copied right after the loss, before the next run overwrites it.
  const kit::CellGrid board = game.grid;

  VirtualConsole after(kDescription, kClock);
  keys.Key(scan::Up).Type(" /`").Key(scan::F5);
  RunScript(after, keys);
  EXPECT_EQ(game.grid.cells, board.cells);
  EXPECT_EQ(after.Text(1, 24, 26), "skill level: (5) skilled  ");
  // The level already shows 5, but the total still belongs to the lost game at level 4. The next
  // F1 brings the 11 bombs of level 5.
  EXPECT_EQ(after.Text(1, 20, 19), "total bombs  :    9");
  EXPECT_EQ(after.RowText(50), ">> you lose.  game over.");

  // F1 starts the next game without a question: Right moves the cursor.
  VirtualConsole next(kDescription, kClock);
  // If F1 did ask, the leading 0 of Right would answer no, and the cursor would stay in column 0.
  keys.Key(scan::F1).Key(scan::Right);
  RunScript(next, keys);
  EXPECT_TRUE(game.running);
  EXPECT_EQ(game.cursorColumn, 1);
  EXPECT_EQ(next.Text(1, 20, 19), "total bombs  :   11");
}

}  // namespace
}  // namespace mines::testing
