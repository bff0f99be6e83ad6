// The size notice on a pseudo-terminal: redrawn for every new size of a
// window too small for the picture, whatever was typed while it showed,
// and the keys typed at it dropped.
#include <gtest/gtest.h>

#include <string>

#include "fake_terminal.h"
#include "xterm_keys.h"

namespace {

using namespace std::chrono_literals;
using e2e::FakeTerminal;
using kit_test::keys::kF1;
using kit_test::keys::kF10;
using kit_test::keys::kRight;

// mirtz on its board at 80 by 50, after a new game.
void StartOnTheBoard(FakeTerminal& terminal) {
  ASSERT_TRUE(terminal.ReadUntil("choose now ==>")) << terminal.Output();
  terminal.Type("1\r");
  ASSERT_TRUE(terminal.ReadUntil("choose a board size.")) << terminal.Output();
  terminal.Type("1\r");
  ASSERT_TRUE(terminal.ReadUntil("press f10 to quit")) << terminal.Output();
  terminal.ReadFor(200ms);
  const size_t before = terminal.Output().size();
  terminal.Type(std::string(kF1));
  // The new game's hidden cells.
  ASSERT_TRUE(terminal.ReadUntil("\u2261", 5s, before)) << terminal.Output();
}

// From one window too small for the picture to another, with none, one or
// two keys typed while the first notice showed: the second notice shows at
// once.
TEST(SizeNotice, FollowsAResizeFromOneTooSmallWindowToAnother) {
  struct Case {
    int keys;
    int columns, rows;
    std::string shown;
  };
  for (const Case& c : {Case{2, 39, 50, "The window is 39 by 50 now"},
                        Case{1, 39, 50, "The window is 39 by 50 now"},
                        Case{2, 40, 10, "The window is 40 by 10 now"}}) {
    SCOPED_TRACE(std::to_string(c.keys) + " keys, then " + c.shown);
    FakeTerminal terminal({"mirtz"}, 80, 50);
    StartOnTheBoard(terminal);
    terminal.Resize(80, 19);
    ASSERT_TRUE(terminal.ReadUntil("The window is 80 by 19 now"))
        << terminal.Output();
    // Typed apart, each key taken at the notice before the next.
    for (int key = 0; key < c.keys; ++key) {
      if (key > 0) terminal.ReadFor(300ms);
      ASSERT_TRUE(terminal.TypeTaken(std::string(kRight))) << terminal.Output();
    }
    terminal.Resize(c.columns, c.rows);
    EXPECT_TRUE(terminal.ReadUntil(c.shown)) << terminal.Output();
    terminal.Type("\x03");
    terminal.ReadToEnd();
    EXPECT_EQ(terminal.Wait(), 255);
  }
}

// Keys typed while the notice shows act on nothing once the picture is
// back: F10 and y typed at the notice do not quit, and the first key typed
// after it is the first that acts.
TEST(SizeNotice, KeysTypedAtTheNoticeAreDropped) {
  FakeTerminal terminal({"mirtz"}, 80, 50);
  StartOnTheBoard(terminal);
  terminal.Resize(39, 20);
  ASSERT_TRUE(terminal.ReadUntil("The window is 39 by 20 now"))
      << terminal.Output();
  // Taken at the notice, before the window is big enough again.
  ASSERT_TRUE(terminal.TypeTaken(std::string(kF10) + "y")) << terminal.Output();
  const size_t before = terminal.Output().size();
  terminal.Resize(80, 50);
  EXPECT_TRUE(terminal.ReadUntil("press f10 to quit", 5s, before))
      << terminal.Output().substr(before);
  // Time for keys that were not dropped to act.
  terminal.ReadFor(500ms);
  const std::string after = terminal.Output().substr(before);
  EXPECT_EQ(after.find("are you sure?"), std::string::npos) << after;
  EXPECT_EQ(after.find("goodbye"), std::string::npos) << after;
  terminal.Type(std::string(kF10));
  ASSERT_TRUE(terminal.ReadUntil("are you sure?")) << terminal.Output();
  terminal.Type("y");
  terminal.ReadToEnd();
  EXPECT_TRUE(terminal.Output().find("goodbye", before) != std::string::npos)
      << terminal.Output().substr(before);
}

}  // namespace
