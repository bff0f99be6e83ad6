// The mouse on the playing screen: a click on a board cell does exactly
// what the cursor keys and then Space (the left button) or "/" (the right)
// do; a click anywhere else, before a game, during a question or after
// the end does nothing.
#include <string>

#include "mines_test_support.h"

namespace mines::testing {
namespace {

using kit::VirtualConsole;
namespace scan = kit::scan;

// The 14 by 14 board in the bright scheme, cells from (46, 18), and a game
// started.
KeyScript Started() { return Menus("2", "1").Key(scan::F1); }

// Keys that take the cursor from the top-left cell to board cell (column,
// row).
KeyScript GoTo(int column, int row) {
  return KeyScript().Key(scan::Right, column - 1).Key(scan::Down, row - 1);
}

struct Outcome {
  std::string screen;
  int cursorColumn, cursorRow;
  uint16_t defusersLeft;
  bool running;
};

Outcome Play(const KeyScript& script) {
  VirtualConsole console(kDescription, kClock);
  RunScript(console, script);
  return {console.Dump(), game.cursorColumn, game.cursorRow, game.defusersLeft,
          game.running};
}

void ExpectSame(const Outcome& got, const Outcome& want, const char* what) {
  EXPECT_EQ(got.screen, want.screen) << what;
  EXPECT_EQ(got.cursorColumn, want.cursorColumn) << what;
  EXPECT_EQ(got.cursorRow, want.cursorRow) << what;
  EXPECT_EQ(got.defusersLeft, want.defusersLeft) << what;
  EXPECT_EQ(got.running, want.running) << what;
}

TEST(MouseClicks, ActAsTheCursorKeysAndThenSpaceOrSlash) {
  // Board cell (5, 7) is at screen (50, 24), cell (14, 14) at (59, 31).
  ExpectSame(Play(Started().Click(50, 24)),
             Play(Started().Then(GoTo(5, 7)).Type(" ")),
             "a left click reveals");
  ExpectSame(Play(Started().Click(59, 31, true)),
             Play(Started().Then(GoTo(14, 14)).Type("/")),
             "a right click marks");
  ExpectSame(
      Play(Started().Click(59, 31, true).Click(46, 18).Click(59, 31, true)),
      Play(Started()
               .Then(GoTo(14, 14))
               .Type("/")
               .Key(scan::Home)
               .Key(scan::PgUp)
               .Type(" ")
               .Key(scan::End)
               .Key(scan::PgDn)
               .Type("/")),
      "a second right click unmarks");
  const Outcome marked = Play(Started().Click(59, 31, true));
  EXPECT_EQ(marked.cursorColumn, 13);
  EXPECT_EQ(marked.cursorRow, 13);
  EXPECT_EQ(marked.defusersLeft + 1, Play(Started()).defusersLeft);
}

TEST(MouseClicks, DoNothingOffTheBoardOrWhenNoGameTakesThem) {
  const KeyScript started = Started().Then(GoTo(3, 3));
  const Outcome before = Play(started);
  ExpectSame(Play(KeyScript(started)
                      .Click(45, 18)   // the frame
                      .Click(60, 31)   // the frame
                      .Click(46, 17)   // above the board
                      .Click(1, 20)    // the counters
                      .Click(1, 50)    // the status row
                      .Click(80, 1)),  // nothing at all
             before, "clicks beside the board");
  // During the quit question a click is passed by and the question still
  // waits for its answer.
  ExpectSame(Play(KeyScript(started).Key(scan::F10).Click(50, 24).Type("n")),
             Play(KeyScript(started).Key(scan::F10).Type("n")),
             "a click during a question");
  // Before any game, as every key but F1, F5 and F10 (so too after its end).
  ExpectSame(Play(Menus("2", "1").Click(50, 24).Click(50, 24, true)),
             Play(Menus("2", "1")), "a click before a game");
}

}  // namespace
}  // namespace mines::testing
