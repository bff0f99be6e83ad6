// The console kit on a real terminal: the probe program in tmux, its keys,
// its picture, and the terminal given back on every way out.
#include <gtest/gtest.h>
#include <signal.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <thread>

#include "screen_rows.h"
#include "shell_reads_on.h"
#include "tmux_session.h"

namespace {

using e2e::TmuxSession;
using namespace std::chrono_literals;

// The probe takes the shell's place, so that signals reach it alone.
std::string Probe(std::string_view mode) {
  return "exec " + TmuxSession::ProgramPath("kit_probe") + " " +
         std::string(mode);
}

TEST(TerminalKeys, EveryKeyArrivesAsThePcKey) {
  TmuxSession session(Probe("keys"), 80, 24);
  ASSERT_TRUE(session.WaitForText("kit probe")) << session.Dump();
  session.SendKeys("Up", "F1", "Home", "End", "PPage", "NPage", "F10", "S-Left",
                   "C-Home");
  session.SendText("\xc3\xa9");  // é
  // Garbage and sequences that are not keys leave nothing behind.
  session.SendBytes("\x1b[200~\x1b[<0;10;5M\x1b[12;40R\xff\xfe");
  session.SendKeys("BSpace", "Enter", "Escape");
  ASSERT_TRUE(session.WaitForText("13 27")) << session.Dump();
  session.SendText("q");
  ASSERT_EQ(session.WaitForExit(), 1) << session.Dump();
  EXPECT_TRUE(kit_test::AnyRowHas(
      session.CaptureHistory(),
      "0 72 0 59 0 71 0 79 0 73 0 81 0 68 0 75 0 71 130 8 13 "
      "27 113"))
      << session.Dump();
  EXPECT_TRUE(session.TerminalRestored());
}

// Ctrl-\ is an ordinary key while the program runs, not the quit signal;
// the quit character is back once the program has ended.
TEST(TerminalKeys, CtrlBackslashIsAKeyAndQuitsNothing) {
  TmuxSession session(Probe("keys"), 80, 24);
  ASSERT_TRUE(session.WaitForText("kit probe")) << session.Dump();
  session.SendBytes("\x1c");  // what Ctrl and backslash send
  session.SendText("q");
  ASSERT_EQ(session.WaitForExit(), 1) << session.Dump();
  EXPECT_TRUE(kit_test::AnyRowHas(session.CaptureHistory(), "28 113"))
      << session.Dump();
  EXPECT_TRUE(session.TerminalRestored()) << "the quit character is back";
}

// Where TERM names rxvt, its Shift-F1 and Shift-F2 (xterm's F11 and F12)
// are F1 and F2; elsewhere they stay F11 and F12.
TEST(TerminalKeys, RxvtShiftF1AndShiftF2ByTerm) {
  const struct {
    const char* term;
    const char* codes;
  } cases[] = {{"rxvt-unicode-256color", "0 59 0 60 113"},
               {"xterm-256color", "0 133 0 134 113"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.term);
    TmuxSession session(Probe("keys"), 80, 24, {{"TERM", c.term}});
    ASSERT_TRUE(session.WaitForText("kit probe")) << session.Dump();
    session.SendBytes("\x1b[23~\x1b[24~");
    session.SendText("q");
    ASSERT_EQ(session.WaitForExit(), 1) << session.Dump();
    EXPECT_TRUE(kit_test::AnyRowHas(session.CaptureHistory(), c.codes))
        << session.Dump();
  }
}

TEST(TerminalTranscript, StaysInTheTerminalsOwnScreen) {
  TmuxSession session(Probe("number"), 80, 24);
  ASSERT_TRUE(session.WaitForText("number:")) << session.Dump();
  EXPECT_EQ(session.Query("#{alternate_on}"), "0");
  session.SendText("  -17 and the rest");
  session.SendKeys("Enter");
  ASSERT_EQ(session.WaitForExit(), 1) << session.Dump();
  const std::vector<std::string> rows = session.Capture();
  EXPECT_TRUE(kit_test::AnyRowHas(rows, "number:   -17 and the rest"))
      << session.Dump();
  EXPECT_TRUE(kit_test::AnyRowHas(rows, "got -17")) << session.Dump();
  EXPECT_TRUE(kit_test::AnyRowHas(rows, "*** the probe is done.  goodbye."))
      << session.Dump();
  EXPECT_TRUE(session.TerminalRestored());
}

TEST(TerminalPicture, ShowsTheModelWithColorsBlinkAndCursor) {
  TmuxSession session(Probe("picture"), 80, 50);
  ASSERT_TRUE(session.WaitForText(">> ready")) << session.Dump();
  EXPECT_EQ(session.Query("#{alternate_on}"), "1");
  const auto cells = session.CaptureCells();
  EXPECT_EQ(cells[1][29].glyph, "\xe2\x94\x8c");  // ┌ at (30, 2)
  EXPECT_EQ(cells[1][29].foreground, 12);         // light blue: SGR 94
  EXPECT_EQ(cells[4][1].glyph, "r");
  EXPECT_EQ(cells[4][1].foreground, 9);  // light red: SGR 91
  EXPECT_EQ(cells[4][7].glyph, "g");
  EXPECT_EQ(cells[4][7].foreground, 10);          // light green: SGR 92
  EXPECT_EQ(cells[4][15].glyph, "\xe2\x89\xa1");  // ≡
  // The status row in white: tmux as it comes tells no background, so the
  // terminal's own foreground, in bold.
  EXPECT_EQ(cells[49][0].foreground, -1);
  EXPECT_TRUE(cells[49][0].bold);
  EXPECT_EQ(session.CursorPosition(), (e2e::Position{30, 2}));  // (31, 3)
  // The kit blinks the cell itself: the star comes and goes.
  auto star = [](const std::vector<std::string>& rows) {
    return rows.size() > 4 && rows[4].find("red *") != std::string::npos;
  };
  auto blank = [](const std::vector<std::string>& rows) {
    return rows.size() > 4 && rows[4].find("red   green") != std::string::npos;
  };
  EXPECT_TRUE(session.WaitForScreen(blank, 2s)) << session.Dump();
  EXPECT_TRUE(session.WaitForScreen(star, 2s)) << session.Dump();
  session.SendText("q");
  ASSERT_EQ(session.WaitForExit(), 1) << session.Dump();
  EXPECT_EQ(session.Query("#{alternate_on}"), "0");
  EXPECT_TRUE(kit_test::AnyRowHas(session.Capture(),
                                  "*** the probe is done.  goodbye."));
  EXPECT_TRUE(session.TerminalRestored());
}

TEST(TerminalPicture, GlyphsFollowTheLocale) {
  struct Case {
    const char* name;
    std::map<std::string, std::string> env;
    const char* corner;  // the frame's top left corner at (30, 2)
  };
  const Case cases[] = {
      {"UTF-8", {{"LANG", "C.UTF-8"}}, "\xe2\x94\x8c"},
      // Not installed here, but it still says the terminal speaks UTF-8.
      {"uninstalled UTF-8", {{"LANG", "xx_YY.UTF-8"}}, "\xe2\x94\x8c"},
      {"ASCII", {{"LANG", "C"}}, "+"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TmuxSession session(Probe("picture"), 80, 50, c.env);
    ASSERT_TRUE(session.WaitForText(">> ready")) << session.Dump();
    EXPECT_EQ(session.CaptureCells()[1][29].glyph, c.corner) << session.Dump();
    session.SendText("q");
    EXPECT_EQ(session.WaitForExit(), 1);
  }
}

TEST(TerminalPicture, CtrlCEndsWith255AndTheCaretCOnTheNormalScreen) {
  TmuxSession session(Probe("picture"), 80, 50);
  ASSERT_TRUE(session.WaitForText(">> ready")) << session.Dump();
  session.SendKeys("C-c");
  ASSERT_EQ(session.WaitForExit(), 255) << session.Dump();
  EXPECT_EQ(session.Query("#{alternate_on}"), "0");
  EXPECT_TRUE(kit_test::AnyRowHas(session.Capture(), "^C")) << session.Dump();
  EXPECT_FALSE(kit_test::AnyRowHas(session.Capture(), "goodbye"))
      << session.Dump();
  EXPECT_TRUE(session.TerminalRestored());
}

// Keys typed ahead of a Ctrl-Break, while the program pauses and reads
// nothing, are thrown away with it: none of them reaches the shell that
// reads the terminal next.
TEST(TerminalPicture, CtrlCEmptiesTheKeyboardQueueBeforeTheShellReadsOn) {
  // The shell outlives the Ctrl-C (a trap is not inherited by the probe)
  // and then reads the next line typed.
  TmuxSession session(e2e::PictureThenTheShellReads("INT"), 80, 50);
  ASSERT_TRUE(session.WaitForText(">> ready")) << session.Dump();
  const std::optional<pid_t> probe = e2e::TheProbe(session);
  ASSERT_TRUE(probe) << session.Dump();
  // A pause of two seconds, begun once the probe has read the key.
  ASSERT_TRUE(e2e::SendTaken(session, *probe, "p")) << session.Dump();
  // Ctrl-C and the line in one go, so that the line is there before the
  // program can act on the Ctrl-C, paused or not.
  session.SendBytes(
      "\x03"
      "echo LEAKED\r");
  ASSERT_TRUE(session.WaitForText("ended 255")) << session.Dump();
  e2e::ExpectTheShellReadsOnlyTheNextLine(session);
}

TEST(TerminalPicture, TheInputErrorEndsWith106AndItsReport) {
  TmuxSession session(Probe("picture"), 80, 50);
  ASSERT_TRUE(session.WaitForText(">> ready")) << session.Dump();
  session.SendText("n");
  ASSERT_TRUE(session.WaitForText("number:")) << session.Dump();
  session.SendText("3x");
  session.SendKeys("Enter");
  ASSERT_EQ(session.WaitForExit(), 106) << session.Dump();
  EXPECT_EQ(session.Query("#{alternate_on}"), "0");
  EXPECT_TRUE(
      kit_test::AnyRowHas(session.Capture(), "Runtime error 106 at 0001:0F2C."))
      << session.Dump();
  EXPECT_TRUE(session.TerminalRestored());
}

TEST(TerminalPicture, SignalsAndCrashesGiveTheTerminalBack) {
  struct Case {
    const char* name;
    int signal;        // sent from outside, or 0
    const char* keys;  // typed, or ""
    int exitCode;
  };
  const Case cases[] = {{"SIGTERM", SIGTERM, "", 128 + SIGTERM},
                        {"SIGHUP", SIGHUP, "", 128 + SIGHUP},
                        {"SIGQUIT", SIGQUIT, "", 128 + SIGQUIT},
                        {"crash", 0, "s", 128 + SIGSEGV},
                        {"stack overflow", 0, "o", 128 + SIGSEGV}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TmuxSession session(Probe("picture"), 80, 50);
    ASSERT_TRUE(session.WaitForText(">> ready")) << session.Dump();
    if (c.signal != 0) session.SendSignal(c.signal);
    if (*c.keys != '\0') session.SendText(c.keys);
    ASSERT_EQ(session.WaitForExit(), c.exitCode) << session.Dump();
    EXPECT_EQ(session.Query("#{alternate_on}"), "0");
    EXPECT_EQ(session.Query("#{cursor_flag}"), "1");
    EXPECT_TRUE(session.TerminalRestored());
  }
}

// With the keyboard a pipe, the terminal's modes are set through the
// screen side, so the picture's line feeds still go straight down.
TEST(TerminalPicture, TheModesAreSetWhenOnlyTheOutputIsATerminal) {
  // The pipe's writer, told apart from any other by its duration.
  const std::string writer = "sleep 999." + std::to_string(getpid());
  TmuxSession session(
      writer + " | " + TmuxSession::ProgramPath("kit_probe") + " picture", 80,
      50);
  ASSERT_TRUE(session.WaitForText(">> ready")) << session.Dump();
  const auto cells = session.CaptureCells();
  for (int row = 44; row <= 48; ++row) {
    EXPECT_EQ(cells[static_cast<size_t>(row - 1)][4].glyph,
              std::string(1, static_cast<char>('0' + row - 43)))
        << "row " << row << session.Dump();
  }
  // The writer ends: the keyboard is gone, and the program ends as on
  // Ctrl-Break, giving the terminal back before the pipeline is over.
  ASSERT_EQ(std::system(("pkill -f -x '" + writer + "'").c_str()), 0);
  EXPECT_EQ(session.WaitForExit(), 255) << session.Dump();
  EXPECT_TRUE(session.TerminalRestored());
}

TEST(TerminalPicture, ASmallWindowShowsANoticeUntilItFits) {
  TmuxSession session(Probe("picture"), 80, 30);
  ASSERT_TRUE(session.WaitForText("needs a window of 80 by 50"))
      << session.Dump();
  EXPECT_TRUE(session.WaitForText("is 80 by 30 now")) << session.Dump();
  // Keys typed while the notice shows are dropped: the first key typed
  // once the picture is back is the first that acts. The x is taken at
  // the notice before the window grows.
  const std::optional<int> probe = session.ProgramPid();
  ASSERT_TRUE(probe);
  ASSERT_TRUE(e2e::SendTaken(session, *probe, "x")) << session.Dump();
  session.Resize(100, 52);
  ASSERT_TRUE(session.WaitForText("\xe2\x94\x8c")) << session.Dump();
  std::this_thread::sleep_for(500ms);
  EXPECT_EQ(session.Dump().find("key 120"), std::string::npos)
      << session.Dump();
  session.SendText("y");
  ASSERT_TRUE(session.WaitForText("key 121")) << session.Dump();
  session.Resize(60, 20);
  EXPECT_TRUE(session.WaitForText("is 60 by 20 now")) << session.Dump();
  session.SendKeys("C-c");
  EXPECT_EQ(session.WaitForExit(), 255) << session.Dump();
  EXPECT_TRUE(session.TerminalRestored());
}

TEST(TerminalPicture, CtrlZSuspendsWithTheTerminalRestoredAndResumeRedraws) {
  TmuxSession session(Probe("picture"), 80, 50);
  ASSERT_TRUE(session.WaitForText(">> ready")) << session.Dump();
  session.SendKeys("C-z");
  ASSERT_TRUE(session.WaitForSuspend()) << session.Dump();
  EXPECT_EQ(session.Query("#{alternate_on}"), "0");
  EXPECT_TRUE(session.TerminalRestored());
  session.Resume();
  ASSERT_TRUE(session.WaitForText(">> ready")) << session.Dump();
  EXPECT_EQ(session.Query("#{alternate_on}"), "1");
  session.SendText("k");
  EXPECT_TRUE(session.WaitForText("key 107")) << session.Dump();
  session.SendText("q");
  EXPECT_EQ(session.WaitForExit(), 1) << session.Dump();
  EXPECT_TRUE(session.TerminalRestored());
}

// The voluntary context switches of the process pid, or -1. The program is
// found by its own pid: a search of command lines also finds the tmux
// server, whose command line holds the program's.
long ContextSwitches(int pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("voluntary_ctxt_switches:", 0) == 0) {
      return std::stol(line.substr(line.find(':') + 1));
    }
  }
  return -1;
}

TEST(TerminalKeys, WaitingForAKeyMakesNoWakeUps) {
  TmuxSession session(Probe("keys"), 80, 24);
  ASSERT_TRUE(session.WaitForText("kit probe")) << session.Dump();
  const std::optional<int> pid = session.ProgramPid();
  ASSERT_TRUE(pid.has_value());
  // A waiting program is not woken at all: some whole second shows no
  // context switch. On a loaded machine the start may take a while to
  // settle, so a few seconds are allowed for it.
  bool quietSecond = false;
  long before = ContextSwitches(*pid);
  ASSERT_GE(before, 0);
  for (int attempt = 0; attempt < 5 && !quietSecond; ++attempt) {
    std::this_thread::sleep_for(1s);
    const long after = ContextSwitches(*pid);
    quietSecond = after == before;
    before = after;
  }
  EXPECT_TRUE(quietSecond);
  session.SendText("q");
  EXPECT_EQ(session.WaitForExit(), 1);
}

}  // namespace
