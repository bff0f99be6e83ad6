// mirtz in narrow windows of a real terminal: in the right pane of a tmux
// window of 120 by 40 split side by side (59 columns by 40 rows) a whole
// game, start to end and quit; and in a window of 40 by 20, the fewest that
// play, the board scrolling sideways after the cursor with the arrows on
// its frame, and clicks landing on the cell shown; a whole game there too.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "screen_rows.h"
#include "split_pane.h"
#include "tmux_session.h"

namespace {

using e2e::Position;
using e2e::RowStartsWith;
using e2e::SplitPane;
using e2e::TmuxSession;
using namespace std::chrono_literals;

// Plays mirtz's huge square in the right half of a split window: the
// board, 47 columns wide, fits the pane's 59 and never scrolls sideways; it
// scrolls down under the counters to keep the cursor in view; cells are
// revealed until the game ends, and the quit question stands on the pane's
// last row.
TEST(MirtzNarrowWindow, PlaysAWholeGameInASplitPane) {
  SplitPane pane("mirtz");
  TmuxSession& session = pane.Session();
  ASSERT_TRUE(pane.WaitFor("choose now ==>")) << pane.Dump();
  session.SendText("1");
  session.SendKeys("Enter");
  ASSERT_TRUE(pane.WaitFor("choose a board size.")) << pane.Dump();
  session.SendText("4");
  session.SendKeys("Enter");
  // Before a game: the counters, and the keys that start and quit across
  // the rows above the board's last row in view, whose arrows say that the
  // board goes on below.
  ASSERT_TRUE(pane.WaitFor("press f1 or esc 1 for new game")) << pane.Dump();
  std::vector<std::string> rows = pane.Rows();
  ASSERT_EQ(rows.size(), 40u);
  EXPECT_TRUE(RowStartsWith(rows, 0, "total bombs  :    0   defusers left:"))
      << pane.Dump();
  EXPECT_TRUE(RowStartsWith(rows, 1, "skill level: (4) medium")) << pane.Dump();
  EXPECT_TRUE(RowStartsWith(rows, 36, "press f1 or esc 1 for new game"))
      << pane.Dump();
  EXPECT_TRUE(RowStartsWith(rows, 37, "press f10 or esc 0 to quit"))
      << pane.Dump();
  EXPECT_TRUE(RowStartsWith(rows, 38, "      \u2193")) << pane.Dump();

  session.SendKeys("F1");
  ASSERT_TRUE(pane.WaitFor("total bombs  :   96")) << pane.Dump();
  ASSERT_TRUE(session.WaitForScreen([&](const std::vector<std::string>&) {
    return pane.Cursor() == Position{7, 3};
  })) << pane.Dump();
  rows = pane.Rows();
  EXPECT_EQ(
      rows[2], "      \u250c" + std::string() +
                   [] {
                     std::string line;
                     for (int i = 0; i < 45; ++i) line += "\u2500";
                     return line + "\u2510";
                   }())
      << pane.Dump();

  // Down the board's first column: the cursor goes down the pane until
  // three rows of board remain below it, then the board scrolls.
  for (int row = 1; row <= 44; ++row) {
    session.SendKeys("Down");
    // At the board's end the cursor comes closer to the edge.
    const int expected = row <= 42 ? std::min(row + 3, 35) : row - 7;
    ASSERT_TRUE(session.WaitForScreen([&](const std::vector<std::string>&) {
      return pane.Cursor() == Position{7, expected};
    })) << "board row "
        << row << "\n"
        << pane.Dump();
  }
  rows = pane.Rows();
  EXPECT_EQ(rows[2].rfind("      \u2191", 0), 0u) << "the board goes on above\n"
                                                  << pane.Dump();
  EXPECT_TRUE(RowStartsWith(rows, 0, "total bombs  :   96")) << pane.Dump();

  // Back to the top, then reveal cell after cell, row by row, until the
  // game ends.
  session.SendKeys("PgUp");
  bool over = false;
  for (int row = 0; row < 45 && !over; ++row) {
    std::vector<std::string> keys{"Home"};
    for (int column = 0; column < 45; ++column) {
      keys.insert(keys.end(), {"Space", "Right"});
    }
    keys.push_back("Down");
    session.SendKeyList(keys);
    over = pane.WaitFor("game over.", 500ms);
  }
  ASSERT_TRUE(over) << pane.Dump();
  rows = pane.Rows();
  EXPECT_TRUE(kit_test::AnyRowHas({rows.back()}, "game over.")) << pane.Dump();
  EXPECT_TRUE(RowStartsWith(rows, 0, "total bombs  :   96")) << pane.Dump();

  session.SendKeys("F10");
  ASSERT_TRUE(pane.WaitFor("are you sure?")) << pane.Dump();
  EXPECT_EQ(pane.Rows()[39], "are you sure?") << pane.Dump();
  session.SendText("y");
  EXPECT_TRUE(pane.WaitFor("*** the game is done.  goodbye.")) << pane.Dump();
}

// The glyph of the window cell (from 0).
std::string GlyphAt(const TmuxSession& session, int column, int row) {
  return session
      .CaptureCells()[static_cast<size_t>(row)][static_cast<size_t>(column)]
      .glyph;
}

// mirtz's huge rectangle at 40 by 20: the counters in two rows, the status
// row in two, the board's 52 columns scrolling sideways behind its frame's
// sides, which show an arrow where it goes on; clicks reveal and mark the
// cell shown under the pointer; then cells are revealed until the game ends.
TEST(MirtzNarrowWindow, ScrollsSidewaysAndTakesClicksAt40By20) {
  TmuxSession session("exec " + TmuxSession::ProgramPath("mirtz"), 40, 20);
  ASSERT_TRUE(session.WaitForText("choose now ==>")) << session.Dump();
  session.SendText("1");
  session.SendKeys("Enter");
  ASSERT_TRUE(session.WaitForText("choose a board size.")) << session.Dump();
  session.SendText("8");
  session.SendKeys("Enter");
  ASSERT_TRUE(session.WaitForText("press f1 or esc 1 for new game"))
      << session.Dump();
  session.SendKeys("F1");
  ASSERT_TRUE(session.WaitForText("total bombs  :   61")) << session.Dump();
  ASSERT_TRUE(session.WaitForScreen([&](const std::vector<std::string>&) {
    return session.CursorPosition() == Position{1, 3};
  })) << session.Dump();
  std::vector<std::string> rows = session.Capture();
  // The defusers come from the clock: eleven more than the bombs, or so.
  ASSERT_EQ(rows[0].rfind("total bombs  :   61  defusers left:  ", 0), 0u)
      << session.Dump();
  const int defusers = std::stoi(rows[0].substr(rows[0].rfind(' ')));
  EXPECT_EQ(rows[1], "skill level: (4) medium") << session.Dump();
  // The middle of the board's rows (3 to 18 of the window): the arrow
  // that it goes on to the right.
  EXPECT_EQ(GlyphAt(session, 39, 9), "\u2192") << session.Dump();
  EXPECT_EQ(GlyphAt(session, 0, 9), "\u2502") << session.Dump();

  // Along the first row to its end: the cursor stays six columns from the
  // edge while the board scrolls, then goes to the last column.
  for (int column = 1; column <= 49; ++column) {
    session.SendKeys("Right");
    const int expected = column <= 31   ? column + 1
                         : column <= 43 ? 32
                                        : column - 11;
    ASSERT_TRUE(session.WaitForScreen([&](const std::vector<std::string>&) {
      return session.CursorPosition() == Position{expected, 3};
    })) << "board column "
        << column << "\n"
        << session.Dump();
  }
  EXPECT_EQ(GlyphAt(session, 0, 9), "\u2190") << session.Dump();
  EXPECT_EQ(GlyphAt(session, 39, 9), "\u2502") << session.Dump();
  EXPECT_EQ(session.CursorPosition(), (Position{38, 3}));

  // A right click marks the cell under it, a left click reveals another.
  ASSERT_EQ(GlyphAt(session, 20, 12), "\u2261") << session.Dump();
  session.SendBytes("\x1b[<2;21;13M\x1b[<2;21;13m");
  ASSERT_TRUE(
      session.WaitForText("defusers left:   " + std::to_string(defusers - 1)))
      << session.Dump();
  EXPECT_EQ(GlyphAt(session, 20, 12), "/") << session.Dump();
  ASSERT_EQ(GlyphAt(session, 10, 6), "\u2261") << session.Dump();
  session.SendBytes("\x1b[<0;11;7M\x1b[<0;11;7m");
  ASSERT_TRUE(session.WaitForScreen([&](const std::vector<std::string>&) {
    return GlyphAt(session, 10, 6) != "\u2261";
  })) << session.Dump();
  // The cursor went to the cell clicked, and the board stayed where it was.
  EXPECT_EQ(session.CursorPosition(), (Position{10, 6})) << session.Dump();

  // Then cell after cell, row by row, until the game ends: the message on
  // the status row, the window's last but one.
  session.SendKeys("PgUp");
  bool over = session.WaitForText("game over.", 300ms);
  for (int row = 0; row < 26 && !over; ++row) {
    std::vector<std::string> keys{"Home"};
    for (int column = 0; column < 50; ++column) {
      keys.insert(keys.end(), {"Space", "Right"});
    }
    keys.push_back("Down");
    session.SendKeyList(keys);
    over = session.WaitForText("game over.", 500ms);
  }
  ASSERT_TRUE(over) << session.Dump();
  EXPECT_NE(session.Capture()[18].find("game over."), std::string::npos)
      << session.Dump();
  EXPECT_EQ(session.Capture()[0].rfind("total bombs  :   61", 0), 0u)
      << session.Dump();

  session.SendKeys("F10");
  ASSERT_TRUE(session.WaitForText("are you sure?")) << session.Dump();
  EXPECT_EQ(session.Capture()[18], "are you sure?") << session.Dump();
  session.SendText("y");
  EXPECT_EQ(session.WaitForExit(), 1) << session.Dump();
  EXPECT_TRUE(session.TerminalRestored());
}

}  // namespace
