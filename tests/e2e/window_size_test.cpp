// The request for an 80 by 50 window and its undo, on a pseudo-terminal
// that honours the request as xterm does: the probe runs on the slave side,
// and the test plays the terminal on the master side.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <map>
#include <string>

#include "fake_terminal.h"

namespace {

using namespace std::chrono_literals;

using e2e::FakeTerminal;

// The terminals that want a resize at different times: VTE while the
// picture shows, the others (as xterm) while their own screen does.
struct Terminal {
  const char* name;
  std::map<std::string, std::string> env;
  bool resizesInPicture;
};
const Terminal kTerminals[] = {{"xterm", {}, false},
                               {"VTE", {{"VTE_VERSION", "7006"}}, true}};

TEST(WindowSize, AnHonouredRequestIsUndoneAtTheEnd) {
  FakeTerminal terminal({"kit_probe", "picture"}, 100, 30);
  ASSERT_TRUE(terminal.ReadUntil("\x1b[8;50;80t")) << terminal.Output();
  terminal.Resize(80, 50);
  ASSERT_TRUE(terminal.ReadUntil(">> ready")) << terminal.Output();
  terminal.Type("q");
  terminal.ReadToEnd();
  EXPECT_NE(terminal.Output().find("goodbye."), std::string::npos);
  EXPECT_EQ(terminal.Wait(), 1);
  const std::string& output = terminal.Output();
  EXPECT_NE(output.find("\x1b[8;30;100t"), std::string::npos)
      << "the window gets its old size back";
  // before the goodbye, which a shrinking window (VTE) would drop
  EXPECT_LT(output.find("\x1b[8;30;100t"), output.find("goodbye.")) << output;
}

// What a board game leaves behind: while the picture shows, a steady block
// cursor; on the way out the terminal's own cursor, and no picture even
// where the alternate screen is ignored (GNU screen as it comes), the
// picture erased before the alternate screen is left. On Ctrl-C too, with
// the size given back before the caret C: in VTE before the alternate
// screen is left (shrinking on its normal screen a window it grew, it may
// put the cursor back a row too high), elsewhere after (xterm, shrinking
// on its alternate screen, drops the lines of its normal screen).
TEST(WindowSize, TheWayOutGivesBackCursorScreenAndSizeBeforeTheLastWords) {
  for (const Terminal& c : kTerminals) {
    for (const std::string key : {"q", "\x03"}) {
      SCOPED_TRACE(std::string(c.name) +
                   (key == "q" ? ", the goodbye" : ", Ctrl-C"));
      FakeTerminal terminal({"kit_probe", "picture"}, 100, 30, c.env);
      ASSERT_TRUE(terminal.ReadUntil("\x1b[8;50;80t")) << terminal.Output();
      terminal.Resize(80, 50);
      ASSERT_TRUE(terminal.ReadUntil(">> ready")) << terminal.Output();
      const size_t shown = terminal.Output().size();
      terminal.Type(key);
      terminal.ReadToEnd();
      terminal.Wait();
      const std::string& output = terminal.Output();
      const size_t entered = output.find("\x1b[?1049h");
      EXPECT_NE(output.find("\x1b[2 q", entered), std::string::npos) << output;
      const std::string end = output.substr(shown);
      const size_t left = end.find("\x1b[?1049l");
      ASSERT_NE(left, std::string::npos) << end;
      EXPECT_NE(end.rfind("\x1b[0 q", left), std::string::npos) << end;
      EXPECT_NE(end.rfind("\x1b[2J", left), std::string::npos) << end;
      const size_t undo = end.find("\x1b[8;30;100t");
      ASSERT_NE(undo, std::string::npos) << end;
      EXPECT_LT(undo, end.rfind(key == "q" ? "goodbye." : "^C")) << end;
      EXPECT_EQ(undo < left, c.resizesInPicture) << end;
    }
  }
}

// A window that holds a layout of the picture (pelmindo's, at 80 by 24):
// in VTE it is asked to grow once the picture shows, and given its size
// back before the picture is left (growing or shrinking its window while
// its own screen shows, VTE puts the cursor back a row too high when the
// picture is left, and the empty line before the goodbye is lost);
// elsewhere before the picture shows and after it is left (xterm,
// resizing while the alternate screen shows, drops the lines of its own
// screen).
TEST(WindowSize, AWindowWithALayoutResizesWhereItsTerminalWantsIt) {
  for (const Terminal& c : kTerminals) {
    SCOPED_TRACE(c.name);
    FakeTerminal terminal({"pelmindo"}, 80, 24, c.env);
    ASSERT_TRUE(terminal.ReadUntil("(y/n): ")) << terminal.Output();
    terminal.Type("n");
    ASSERT_TRUE(terminal.ReadUntil("\x1b[8;50;80t")) << terminal.Output();
    terminal.Resize(80, 50);
    ASSERT_TRUE(terminal.ReadUntil("hit f10")) << terminal.Output();
    terminal.Type(
        "\x1b"
        "0");
    ASSERT_TRUE(terminal.ReadUntil("are you sure?")) << terminal.Output();
    terminal.Type("y");
    terminal.ReadToEnd();
    EXPECT_EQ(terminal.Wait(), 1);
    const std::string& output = terminal.Output();
    const size_t entered = output.find("\x1b[?1049h");
    const size_t left = output.find("\x1b[?1049l");
    const size_t grow = output.find("\x1b[8;50;80t");
    const size_t undo = output.find("\x1b[8;24;80t");
    ASSERT_NE(undo, std::string::npos) << output;
    EXPECT_EQ(entered < grow, c.resizesInPicture) << output;
    EXPECT_EQ(undo < left, c.resizesInPicture) << output;
    EXPECT_NE(output.find("goodbye.", std::max(undo, left)), std::string::npos)
        << output;
  }
}

TEST(WindowSize, TheUndoAlsoComesWhenASignalEndsTheProgram) {
  FakeTerminal terminal({"kit_probe", "picture"}, 100, 30);
  ASSERT_TRUE(terminal.ReadUntil("\x1b[8;50;80t")) << terminal.Output();
  terminal.Resize(80, 50);
  ASSERT_TRUE(terminal.ReadUntil(">> ready")) << terminal.Output();
  terminal.Type("s");  // the probe crashes
  EXPECT_TRUE(terminal.ReadUntil("\x1b[8;30;100t")) << terminal.Output();
  EXPECT_NE(terminal.Output().find("\x1b[0 q"), std::string::npos)
      << "the terminal's own cursor";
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

// A terminal that tells how many rows fit on its screen is asked for no
// more than fit with the window's bars, and not at all when that is no
// more than it has.
TEST(WindowSize, NoMoreRowsAreAskedForThanFitOnTheScreen) {
  e2e::TerminalAnswers answers;
  answers.screenRows = 40;
  FakeTerminal terminal({"kit_probe", "picture"}, 80, 24, {}, answers);
  ASSERT_TRUE(terminal.ReadUntil("\x1b[8;36;80t")) << terminal.Output();
  terminal.Resize(80, 36);
  // The probe has no small layout: the notice, at the new size.
  ASSERT_TRUE(terminal.ReadUntil("is 80 by 36 now")) << terminal.Output();
  terminal.Type("\x03");
  terminal.ReadToEnd();
  EXPECT_EQ(terminal.Wait(), 255);
  EXPECT_NE(terminal.Output().find("\x1b[8;24;80t"), std::string::npos)
      << "the window gets its old size back";

  answers.screenRows = 27;
  FakeTerminal small({"kit_probe", "picture"}, 80, 24, {}, answers);
  ASSERT_TRUE(small.ReadUntil("needs a window of 80 by 50")) << small.Output();
  small.Type("\x03");
  small.ReadToEnd();
  EXPECT_EQ(small.Wait(), 255);
  EXPECT_EQ(small.Output().find(";80t"), std::string::npos) << small.Output();
}

// The terminal tells how many rows fit on its screen only 300 ms after the
// questions: the picture does not wait for that answer (here the notice,
// as the probe has no small layout), and the window is asked to grow once
// it has come, no taller than fits.
TEST(WindowSize, ALateAnswerAboutTheScreenHoldsBackOnlyTheRequest) {
  e2e::TerminalAnswers answers;
  answers.pieces = {
      {300ms, "\x1b]11;rgb:0000/0000/0000\a\x1b[9;40;200t\x1b[?62;22c"}};
  FakeTerminal terminal({"kit_probe", "picture"}, 80, 24, {}, answers);
  ASSERT_TRUE(terminal.ReadUntil("needs a window of 80 by 50"))
      << terminal.Output();
  EXPECT_EQ(terminal.Output().find(";80t"), std::string::npos)
      << "asked to grow before the answer came";
  ASSERT_TRUE(terminal.ReadUntil("\x1b[8;36;80t")) << terminal.Output();
  EXPECT_EQ(terminal.Output().find("\x1b[8;50;80t"), std::string::npos);
  terminal.Type("\x03");
  terminal.ReadToEnd();
  EXPECT_EQ(terminal.Wait(), 255);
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
