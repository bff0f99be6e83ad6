// mirtz in tmux: the menus, a game started, played and quit, the number
// input's error stop, keys typed while bombs are placed, and an idle
// program that sleeps.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "screen_rows.h"
#include "tmux_session.h"

namespace {

using e2e::Position;
using e2e::TmuxSession;
using namespace std::chrono_literals;

// The program takes the shell's place, so that it owns the terminal alone.
std::string Mirtz() { return "exec " + TmuxSession::ProgramPath("mirtz"); }

// tmux counts the cursor's column and row from 0.
Position CursorAt(int column, int row) { return {column - 1, row - 1}; }

// Answers both menus and waits for the playing screen.
void AnswerMenus(TmuxSession& session, std::string_view scheme,
                 std::string_view size) {
  ASSERT_TRUE(session.WaitForText("choose now ==>")) << session.Dump();
  session.SendText(scheme);
  session.SendKeys("Enter");
  ASSERT_TRUE(session.WaitForText("choose a board size.")) << session.Dump();
  session.SendText(size);
  session.SendKeys("Enter");
  ASSERT_TRUE(session.WaitForText("press f10 to quit")) << session.Dump();
}

// The hidden board is drawn and the wait message is gone.
bool BoardReady(const std::vector<std::string>& rows, int boardTop) {
  return rows.size() == 50 && rows[49].empty() &&
         rows[static_cast<size_t>(boardTop - 1)].find("\u2261") !=
             std::string::npos;
}

TEST(MirtzGame, AnswersTheMenusPlaysAndQuitsWithExitCode1) {
  TmuxSession session(Mirtz(), 80, 50);
  AnswerMenus(session, "1", "1");
  EXPECT_EQ(session.Query("#{alternate_on}"), "1");
  std::vector<std::string> rows = session.Capture();
  EXPECT_EQ(rows[16].substr(0, 22), " m    i    r    t    z") << session.Dump();
  EXPECT_TRUE(kit_test::AnyRowHas(rows, "skill level: (4) medium"))
      << session.Dump();
  EXPECT_EQ(session.CursorPosition(), CursorAt(46, 18));

  session.SendKeys("F1");
  ASSERT_TRUE(session.WaitForScreen([](const auto& screen) {
    return BoardReady(screen, 18);
  })) << session.Dump();
  EXPECT_TRUE(session.WaitForText("total bombs  :    9")) << session.Dump();
  EXPECT_TRUE(session.WaitForText("defusers left:   21")) << session.Dump();
  // The hidden cells in the dark scheme's blue.
  const auto cells = session.CaptureCells();
  EXPECT_EQ(cells[17][45].glyph, "\u2261");
  EXPECT_EQ(cells[17][45].foreground, 4);

  session.SendKeys("Right", "Right", "Down");
  ASSERT_TRUE(session.WaitForScreen([&](const auto&) {
    return session.CursorPosition() == CursorAt(48, 19);
  })) << session.Dump();
  session.SendKeys("Space");
  // The cell at (48, 19) shows its count, a blank, or the lost game's bomb.
  ASSERT_TRUE(session.WaitForScreen([&](const auto&) {
    return session.CaptureCells()[18][47].glyph != "\u2261";
  })) << session.Dump();
  EXPECT_EQ(session.CursorPosition(), CursorAt(48, 19));

  session.SendKeys("F10");
  ASSERT_TRUE(session.WaitForScreen([](const auto& screen) {
    return screen[49] == "are you sure?";
  })) << session.Dump();
  session.SendText("y");
  EXPECT_EQ(session.WaitForExit(), 1) << session.Dump();
  EXPECT_TRUE(session.TerminalRestored());
  EXPECT_EQ(session.Query("#{alternate_on}"), "0");
  const std::vector<std::string> history = session.CaptureHistory();
  EXPECT_TRUE(kit_test::AnyRowIs(history, "choose now ==> 1"))
      << session.Dump();
  EXPECT_TRUE(kit_test::AnyRowIs(history, "*** the game is done.  goodbye."))
      << session.Dump();
}

TEST(MirtzGame, MenuAnswerWithLettersEndsWithError106) {
  TmuxSession session(Mirtz(), 80, 50);
  ASSERT_TRUE(session.WaitForText("choose now ==>")) << session.Dump();
  session.SendText("3x");
  session.SendKeys("Enter");
  EXPECT_EQ(session.WaitForExit(), 106) << session.Dump();
  EXPECT_TRUE(session.TerminalRestored());
  EXPECT_TRUE(
      kit_test::AnyRowHas(session.CaptureHistory(), "Runtime error 106 at "))
      << session.Dump();
}

// The huge square at the medium level places 96 bombs, at most one per
// hundredth of a second: the cursor keys typed meanwhile act afterwards.
TEST(MirtzGame, KeysTypedWhileBombsArePlacedActAfterwards) {
  TmuxSession session(Mirtz(), 80, 50);
  AnswerMenus(session, "2", "4");
  session.SendKeys("F1", "Right", "Right", "Down", "Down", "Down");
  EXPECT_TRUE(session.WaitForText("please wait while bombs are distributed .."))
      << session.Dump();
  ASSERT_TRUE(session.WaitForScreen(
      [](const auto& screen) { return BoardReady(screen, 2); }, 30s))
      << session.Dump();
  EXPECT_TRUE(session.WaitForScreen([&](const auto&) {
    return session.CursorPosition() == CursorAt(33, 5);
  })) << session.Dump();
  session.SendKeys("F10");
  session.SendText("y");
  EXPECT_EQ(session.WaitForExit(), 1) << session.Dump();
}

long VoluntarySwitches(const std::string& pid) {
  std::ifstream status("/proc/" + pid + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("voluntary_ctxt_switches:", 0) == 0) {
      return std::atol(line.c_str() + line.find(':') + 1);
    }
  }
  return -1;
}

// With no blinking cell on the screen the program blocks on the keyboard
// and is not woken at all.
TEST(MirtzGame, WaitingForAKeyMakesNoWakeUps) {
  char directory[] = "/tmp/mirtz_e2e_XXXXXX";
  ASSERT_NE(mkdtemp(directory), nullptr);
  const std::string pidFile = std::string(directory) + "/pid";
  TmuxSession session(
      "echo $$ > " + TmuxSession::ShellQuote(pidFile) + "; " + Mirtz(), 80, 50);
  AnswerMenus(session, "3", "2");
  session.SendKeys("F1");
  ASSERT_TRUE(session.WaitForScreen([](const auto& screen) {
    return BoardReady(screen, 13);
  })) << session.Dump();
  std::string pid;
  std::ifstream(pidFile) >> pid;
  ASSERT_FALSE(pid.empty());
  // Some two seconds of waiting show no context switch. On a loaded
  // machine the start may take a while to settle, so a few such spans are
  // allowed for it; a game woken by a timer shows switches in every one.
  long before = VoluntarySwitches(pid);
  ASSERT_GE(before, 0);
  bool quiet = false;
  for (int span = 0; span < 5 && !quiet; ++span) {
    std::this_thread::sleep_for(2s);
    const long after = VoluntarySwitches(pid);
    quiet = after == before;
    before = after;
  }
  EXPECT_TRUE(quiet);
  session.SendKeys("F10");
  session.SendText("y");
  EXPECT_EQ(session.WaitForExit(), 1) << session.Dump();
  std::remove(pidFile.c_str());
  rmdir(directory);
}

}  // namespace
