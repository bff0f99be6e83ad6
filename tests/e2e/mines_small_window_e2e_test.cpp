// mirtz in a window of 80 by 24, as most terminals open: the largest board
// scrolls under the counters' row to keep the cursor in view, the status
// row stays at the bottom, and a whole game is played to the quit; and the
// same under tmux's status line, with the keys typed as Esc and a digit.
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "screen_rows.h"
#include "tmux_session.h"

namespace {

using e2e::Position;
using e2e::TmuxSession;

constexpr int kLeft = 31;  // the 45 by 45 board's first column

// Answers the menus on their first question: the first colour scheme and
// the largest board.
::testing::AssertionResult ChooseTheHugeBoard(TmuxSession& session) {
  session.SendText("1");
  session.SendKeys("Enter");
  if (!session.WaitForText("choose a board size.")) {
    return ::testing::AssertionFailure() << session.Dump();
  }
  session.SendText("4");
  session.SendKeys("Enter");
  return ::testing::AssertionSuccess();
}

// The counters on the first row, and the status row the window's last.
void ExpectCountersAndStatus(const TmuxSession& session,
                             std::string_view status, std::string_view when) {
  const std::vector<std::string> rows = session.Capture();
  ASSERT_EQ(rows.size(), 24u) << when;
  EXPECT_EQ(rows[0].rfind("total bombs  :   96   defusers left:", 0), 0u)
      << when << "\n"
      << session.Dump();
  EXPECT_NE(rows[0].find("skill level: (4) medium"), std::string::npos) << when;
  EXPECT_EQ(rows[23], status) << when << "\n" << session.Dump();
}

// Waits until the terminal's cursor is on the window cell (from 1).
bool CursorReaches(const TmuxSession& session, int column, int row) {
  return session.WaitForScreen([&](const std::vector<std::string>&) {
    return session.CursorPosition() == Position{column - 1, row - 1};
  });
}

TEST(MirtzSmallWindow, PlaysTheHugeBoardAt80By24) {
  TmuxSession session("exec " + TmuxSession::ProgramPath("mirtz"), 80, 24);
  ASSERT_TRUE(session.WaitForText("choose now ==>")) << session.Dump();
  ASSERT_TRUE(ChooseTheHugeBoard(session));
  ASSERT_TRUE(session.WaitForText("skill level: (4) medium")) << session.Dump();
  EXPECT_EQ(session.Query("#{alternate_on}"), "1");
  session.SendKeys("F1");
  ASSERT_TRUE(session.WaitForText("total bombs  :   96")) << session.Dump();
  ASSERT_TRUE(CursorReaches(session, kLeft, 3)) << session.Dump();
  std::vector<std::string> rows = session.Capture();
  EXPECT_EQ(rows[1].find("\u250c"), 29u)
      << "the frame's top under the counters";
  ExpectCountersAndStatus(session, "", "at the start");

  // Down to the bottom row one step at a time: the cursor goes down the
  // window until three rows of board remain below it, then the board
  // scrolls, until its own bottom comes into view.
  for (int row = 1; row <= 44; ++row) {
    session.SendKeys("Down");
    const int expected = row <= 42 ? std::min(row + 3, 20) : row - 22;
    ASSERT_TRUE(CursorReaches(session, kLeft, expected))
        << "board row " << row << "\n"
        << session.Dump();
    ExpectCountersAndStatus(session, "", "board row " + std::to_string(row));
  }
  rows = session.Capture();
  EXPECT_EQ(rows[22].find("\u2514"), 29u) << "the frame's bottom in view";
  EXPECT_NE(rows[1].find("\u2191"), std::string::npos)
      << "the mark that the board goes on above\n"
      << session.Dump();

  // The bottom right corner: mark it.
  session.SendKeys("End");
  ASSERT_TRUE(CursorReaches(session, 75, 22)) << session.Dump();
  session.SendText("/");
  ASSERT_TRUE(session.WaitForText("defusers left:  107")) << session.Dump();
  EXPECT_EQ(session.CaptureCells()[21][74].glyph, "/");

  // Back to the top left in one jump, and reveal it.
  session.SendKeys("PgUp", "Home");
  ASSERT_TRUE(CursorReaches(session, kLeft, 3)) << session.Dump();
  rows = session.Capture();
  EXPECT_EQ(rows[1].find("\u250c"), 29u) << session.Dump();
  EXPECT_NE(rows[22].find("\u2193"), std::string::npos)
      << "the mark that the board goes on below\n"
      << session.Dump();
  session.SendText(" ");
  ASSERT_TRUE(session.WaitForScreen([&](const std::vector<std::string>&) {
    return session.CaptureCells()[2][kLeft - 1].glyph != "\u2261";
  })) << session.Dump();
  // A bomb there ends the game; the message stands on the status row.
  const bool lost =
      kit_test::AnyRowHas(session.Capture(), ">> you lose.  game over.");
  ExpectCountersAndStatus(session, lost ? ">> you lose.  game over." : "",
                          "after the reveal");

  session.SendKeys("F10");
  ASSERT_TRUE(session.WaitForText("are you sure?")) << session.Dump();
  EXPECT_EQ(session.Capture()[23], "are you sure?");
  session.SendText("y");
  ASSERT_EQ(session.WaitForExit(), 1) << session.Dump();
  EXPECT_EQ(session.Query("#{alternate_on}"), "0");
  EXPECT_TRUE(kit_test::AnyRowHas(session.Capture(),
                                  "*** the game is done.  goodbye."));
  EXPECT_TRUE(session.TerminalRestored());
}

// tmux as it comes (its status line on) in a terminal of 80 by 24 leaves
// the game 23 rows: it plays, and until F1 the window says how to start
// and quit, in the keys every terminal passes through.
TEST(MirtzSmallWindow, PlaysUnderTmuxStatusLineAt80By24) {
  const std::string socket = "/tmp/mirtz-e2e-inner-" + std::to_string(getpid());
  struct InnerServer {
    std::string socket;
    ~InnerServer() {
      const int ended = std::system(
          ("tmux -S " + socket + " kill-server 2>/dev/null").c_str());
      (void)ended;  // none left running is as good as one killed
      std::remove(socket.c_str());
    }
  } inner{socket};
  TmuxSession session(
      "env -u TMUX tmux -S " + socket + " -f /dev/null new-session " +
          TmuxSession::ShellQuote("exec " + TmuxSession::ProgramPath("mirtz")),
      80, 24);
  ASSERT_TRUE(session.WaitForText("choose now ==>")) << session.Dump();
  ASSERT_TRUE(ChooseTheHugeBoard(session));
  ASSERT_TRUE(session.WaitForText("press f1 or esc 1")) << session.Dump();
  std::vector<std::string> rows = session.Capture();
  EXPECT_EQ(rows[0].rfind("total bombs  :    0", 0), 0u) << session.Dump();
  EXPECT_EQ(rows[2], "press f1 or esc 1            \u2502" +
                         std::string(45, ' ') + "\u2502")
      << session.Dump();
  EXPECT_EQ(rows[5].rfind("press f10 or esc 0", 0), 0u) << session.Dump();
  // The board's last rows of the game's 23, its status row, and tmux's.
  EXPECT_NE(rows[21].find("\u2193"), std::string::npos) << session.Dump();
  EXPECT_EQ(rows[22], "") << session.Dump();
  EXPECT_EQ(rows[23].rfind("[0] 0:", 0), 0u) << session.Dump();

  session.SendKeys("Escape", "1");
  ASSERT_TRUE(session.WaitForText("total bombs  :   96")) << session.Dump();
  ASSERT_TRUE(session.WaitForScreen([](const std::vector<std::string>& now) {
    return now[2].find("esc") == std::string::npos;
  })) << "the hint goes once the game runs\n"
      << session.Dump();
  session.SendKeys("Escape", "0");
  ASSERT_TRUE(session.WaitForText("are you sure?")) << session.Dump();
  EXPECT_EQ(session.Capture()[22], "are you sure?") << session.Dump();
  session.SendText("y");
  EXPECT_TRUE(session.WaitForExit() >= 0) << session.Dump();
}

// The mouse through the terminal: a click reported in the extended form on
// a board cell moves the cursor there and reveals it. Reporting is on only
// while the playing screen shows: off while suspended, on again after, and
// off at the end, by a signal as by the quit.
TEST(MirtzMouse, AClickRevealsAndReportingEndsWithThePicture) {
  for (const bool bySignal : {false, true}) {
    TmuxSession session("exec " + TmuxSession::ProgramPath("mirtz"), 80, 24);
    ASSERT_TRUE(session.WaitForText("choose now ==>")) << session.Dump();
    EXPECT_EQ(session.Query("#{mouse_any_flag}"), "0") << "not in the menus";
    ASSERT_TRUE(ChooseTheHugeBoard(session));
    ASSERT_TRUE(session.WaitForText("skill level: (4) medium"))
        << session.Dump();
    EXPECT_EQ(session.Query("#{mouse_any_flag}"), "1");
    EXPECT_EQ(session.Query("#{mouse_sgr_flag}"), "1");
    session.SendKeys("F1");
    ASSERT_TRUE(session.WaitForText("total bombs  :   96")) << session.Dump();
    ASSERT_TRUE(CursorReaches(session, kLeft, 3)) << session.Dump();

    // A right click marks: board cell (20, 8) shows at window cell (50, 10).
    session.SendBytes("\x1b[<2;50;10M\x1b[<2;50;10m");
    ASSERT_TRUE(session.WaitForText("defusers left:  107")) << session.Dump();
    EXPECT_EQ(session.CaptureCells()[9][49].glyph, "/");
    EXPECT_TRUE(CursorReaches(session, 50, 10)) << session.Dump();
    // A click on the counters' row does nothing; the game goes on.
    session.SendBytes("\x1b[<0;5;1M\x1b[<0;5;1m");
    session.SendKeys("Left");
    ASSERT_TRUE(CursorReaches(session, 49, 10)) << session.Dump();
    // A left click reveals: board cell (11, 5) at window cell (41, 7).
    session.SendBytes("\x1b[<0;41;7M\x1b[<0;41;7m");
    ASSERT_TRUE(CursorReaches(session, 41, 7)) << session.Dump();
    ASSERT_TRUE(session.WaitForScreen([&](const std::vector<std::string>&) {
      return session.CaptureCells()[6][40].glyph != "\u2261";
    })) << session.Dump();

    session.SendKeys("C-z");
    ASSERT_TRUE(session.WaitForSuspend()) << session.Dump();
    EXPECT_EQ(session.Query("#{mouse_any_flag}"), "0") << "while suspended";
    EXPECT_TRUE(session.TerminalRestored());
    session.Resume();
    ASSERT_TRUE(session.WaitForText("total bombs  :   96")) << session.Dump();
    EXPECT_EQ(session.Query("#{mouse_any_flag}"), "1") << "on again";

    if (bySignal) {
      session.SendSignal(SIGTERM);
      EXPECT_EQ(session.WaitForExit(), 128 + SIGTERM) << session.Dump();
    } else {
      session.SendKeys("F10");
      ASSERT_TRUE(session.WaitForText("are you sure?")) << session.Dump();
      session.SendText("y");
      EXPECT_EQ(session.WaitForExit(), 1) << session.Dump();
    }
    EXPECT_EQ(session.Query("#{mouse_any_flag}"), "0");
    EXPECT_EQ(session.Query("#{mouse_sgr_flag}"), "0");
    EXPECT_EQ(session.Query("#{alternate_on}"), "0");
    EXPECT_TRUE(session.TerminalRestored());
  }
}

// Clicks on the huge board in a window of 80 by 24 land on the cell the
// window showed under the pointer: three right clicks sent at once, the
// first on the view's last row but one, mark the cells they were made on
// and leave the view where it was, so the same three clicks again unmark
// the same cells. A click on the size notice is on nothing.
TEST(MirtzMouse, ClicksLandWhereTheyWereMade) {
  TmuxSession session("exec " + TmuxSession::ProgramPath("mirtz"), 80, 24);
  ASSERT_TRUE(session.WaitForText("choose now ==>")) << session.Dump();
  ASSERT_TRUE(ChooseTheHugeBoard(session));
  ASSERT_TRUE(session.WaitForText("skill level: (4) medium")) << session.Dump();
  session.SendKeys("F1");
  ASSERT_TRUE(session.WaitForText("total bombs  :   96")) << session.Dump();
  ASSERT_TRUE(CursorReaches(session, kLeft, 3)) << session.Dump();

  const std::string clicks =
      "\x1b[<2;40;22M\x1b[<2;40;22m\x1b[<2;50;10M\x1b[<2;50;10m"
      "\x1b[<2;60;5M\x1b[<2;60;5m";
  auto marks = [&session] {
    const std::vector<std::vector<e2e::Cell>> cells = session.CaptureCells();
    return cells[21][39].glyph + cells[9][49].glyph + cells[4][59].glyph;
  };
  session.SendBytes(clicks);
  ASSERT_TRUE(session.WaitForText("defusers left:  105")) << session.Dump();
  ASSERT_TRUE(CursorReaches(session, 60, 5)) << session.Dump();
  EXPECT_EQ(marks(), "///") << session.Dump();
  EXPECT_EQ(session.Capture()[1].find("\u250c"), 29u)
      << "the board's top still under the counters\n"
      << session.Dump();
  session.SendBytes(clicks);
  ASSERT_TRUE(session.WaitForText("defusers left:  108")) << session.Dump();
  EXPECT_EQ(marks(), "\u2261\u2261\u2261") << session.Dump();

  session.Resize(80, 15);
  ASSERT_TRUE(session.WaitForText("please enlarge it")) << session.Dump();
  session.SendBytes("\x1b[<2;50;10M\x1b[<2;50;10m");
  session.Resize(80, 24);
  ASSERT_TRUE(session.WaitForText("total bombs  :   96")) << session.Dump();
  // A key after the click: once it has acted, so would have the click.
  session.SendKeys("Left");
  ASSERT_TRUE(CursorReaches(session, 59, 5)) << session.Dump();
  EXPECT_NE(session.Capture()[0].find("defusers left:  108"), std::string::npos)
      << session.Dump();
  EXPECT_EQ(marks(), "\u2261\u2261\u2261") << session.Dump();

  session.SendKeys("F10");
  ASSERT_TRUE(session.WaitForText("are you sure?")) << session.Dump();
  session.SendText("y");
  EXPECT_EQ(session.WaitForExit(), 1) << session.Dump();
}

}  // namespace
