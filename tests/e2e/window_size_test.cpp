// The request for an 80 by 50 window and its undo, on a pseudo-terminal
// that honours the request as xterm does: the probe runs on the slave side,
// and the test plays the terminal on the master side.
#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include "fake_terminal.h"

namespace {

using namespace std::chrono_literals;

using e2e::FakeTerminal;

TEST(WindowSize, AnHonouredRequestIsUndoneAtTheEnd) {
  FakeTerminal terminal({"kit_probe", "picture"}, 100, 30);
  ASSERT_TRUE(terminal.ReadUntil("\x1b[8;50;80t")) << terminal.Output();
  terminal.Resize(80, 50);
  ASSERT_TRUE(terminal.ReadUntil(">> ready")) << terminal.Output();
  terminal.Type("q");
  terminal.ReadToEnd();
  EXPECT_NE(terminal.Output().find("goodbye."), std::string::npos);
  EXPECT_EQ(terminal.Wait(), 1);
  EXPECT_NE(terminal.Output().find("\x1b[8;30;100t"), std::string::npos)
      << "the window gets its old size back";
}

TEST(WindowSize, TheUndoAlsoComesWhenASignalEndsTheProgram) {
  FakeTerminal terminal({"kit_probe", "picture"}, 100, 30);
  ASSERT_TRUE(terminal.ReadUntil("\x1b[8;50;80t")) << terminal.Output();
  terminal.Resize(80, 50);
  ASSERT_TRUE(terminal.ReadUntil(">> ready")) << terminal.Output();
  terminal.Type("s");  // the probe crashes
  EXPECT_TRUE(terminal.ReadUntil("\x1b[8;30;100t")) << terminal.Output();
  EXPECT_EQ(terminal.Wait(), 128 + SIGSEGV);
}

TEST(WindowSize, ARefusedRequestLeavesTheSizeAlone) {
  FakeTerminal terminal({"kit_probe", "picture"}, 90, 30);
  ASSERT_TRUE(terminal.ReadUntil("\x1b[8;50;80t")) << terminal.Output();
  ASSERT_TRUE(terminal.ReadUntil("needs a window of 80 by 50"))
      << terminal.Output();
  // The player enlarges the window by hand instead.
  terminal.Resize(120, 60);
  ASSERT_TRUE(terminal.ReadUntil(">> ready")) << terminal.Output();
  terminal.Type("q");
  terminal.ReadToEnd();
  EXPECT_NE(terminal.Output().find("goodbye."), std::string::npos);
  EXPECT_EQ(terminal.Wait(), 1);
  EXPECT_EQ(terminal.Output().find("\x1b[8;30;90t"), std::string::npos);
}

// konsole would make its terminal 50 rows but not its window: it is not
// asked, and the picture takes the window as it is.
TEST(WindowSize, KonsoleIsNotAsked) {
  FakeTerminal terminal({"kit_probe", "picture"}, 100, 30,
                        {{"KONSOLE_VERSION", "221203"}});
  ASSERT_TRUE(terminal.ReadUntil("needs a window of 80 by 50"))
      << terminal.Output();
  terminal.Resize(80, 50);
  ASSERT_TRUE(terminal.ReadUntil(">> ready")) << terminal.Output();
  terminal.Type("q");
  terminal.ReadToEnd();
  EXPECT_EQ(terminal.Wait(), 1);
  EXPECT_EQ(terminal.Output().find("\x1b[8;50;80t"), std::string::npos)
      << terminal.Output();
}

}  // namespace
