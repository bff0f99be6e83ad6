// The second way to type the function keys on the board games' screens, in
// tmux with the environment each family of terminals gives its children:
// shown where the terminal may keep F1 and F10 for itself (the VTE family),
// and the 80 by 50 screen as it always was elsewhere. Where it shows, a
// player who reads only the screen starts and quits with it.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "case_names.h"
#include "screen_rows.h"
#include "tmux_session.h"

namespace {

using e2e::TmuxSession;

struct Family {
  std::string name;
  std::map<std::string, std::string> env;
  bool escWayShown;
  friend std::ostream& operator<<(std::ostream& out, const Family& f) {
    return out << f.name;
  }
};

const Family kFamilies[] = {
    // GNOME Terminal, xfce4-terminal, MATE Terminal, Terminator, Tilix and
    // LXTerminal as they come: TERM xterm-256color and VTE's version.
    {"Vte", {{"TERM", "xterm-256color"}, {"VTE_VERSION", "7006"}}, true},
    // A VTE terminal's own TERM, where VTE_VERSION did not come along (a
    // login over ssh).
    {"VteTerm", {{"TERM", "vte-256color"}}, true},
    {"GnomeTerm", {{"TERM", "gnome-256color"}}, true},
    {"Xterm",
     {{"TERM", "xterm-256color"}, {"XTERM_VERSION", "XTerm(379)"}},
     false},
    {"Konsole",
     {{"TERM", "xterm-256color"},
      {"KONSOLE_VERSION", "221203"},
      {"COLORFGBG", "15;0"}},
     false},
    {"RxvtUnicode",
     {{"TERM", "rxvt-unicode-256color"}, {"COLORFGBG", "0;default;15"}},
     false},
    {"LinuxConsole", {{"TERM", "linux"}}, false},
};

// Where the function keys reach the program: no Esc way anywhere on the
// screen, and F10 then y end the program.
void ExpectNoEscWayAndQuitWithF10(TmuxSession& session,
                                  const std::vector<std::string>& rows) {
  EXPECT_FALSE(kit_test::AnyRowHas(rows, "esc")) << session.Dump();
  session.SendKeys("F10");
  session.SendText("y");
  EXPECT_EQ(session.WaitForExit(), 1) << session.Dump();
}

class FunctionKeysTaken : public ::testing::TestWithParam<Family> {};

// mirtz's smallest board: key help on rows 26, 28 and 30.
TEST_P(FunctionKeysTaken, MirtzShowsTheEscWayOnlyThere) {
  const Family& family = GetParam();
  TmuxSession session("exec " + TmuxSession::ProgramPath("mirtz"), 80, 50,
                      family.env);
  ASSERT_TRUE(session.WaitForText("choose now ==>")) << session.Dump();
  session.SendText("1");
  session.SendKeys("Enter");
  ASSERT_TRUE(session.WaitForText("choose a board size.")) << session.Dump();
  session.SendText("1");
  session.SendKeys("Enter");
  // All is drawn once the cursor waits on the board's first cell.
  ASSERT_TRUE(session.WaitForScreen([&](const auto&) {
    return session.CursorPosition() == e2e::Position{45, 17};
  })) << session.Dump();
  const std::vector<std::string> rows = session.Capture();
  const std::string frame =
      std::string(44, ' ') + "\u2502" + std::string(14, ' ') + "\u2502";
  EXPECT_EQ(rows[25].substr(0, 21), "press f1 for new game") << session.Dump();
  EXPECT_EQ(rows[26],
            family.escWayShown ? "      or esc 1" + frame.substr(14) : frame)
      << session.Dump();
  EXPECT_EQ(rows[30],
            family.escWayShown ? "      or esc 0" + frame.substr(14) : frame)
      << session.Dump();
  if (!family.escWayShown) {
    ExpectNoEscWayAndQuitWithF10(session, rows);
    return;
  }
  // What the screen says: Esc, then 1 for a new game; Esc, then 0 to quit.
  // Each pair in one send: two sends could come further apart than the
  // Esc waits for its digit on a busy machine.
  session.SendKeys("Escape", "1");
  ASSERT_TRUE(session.WaitForText("total bombs  :    9")) << session.Dump();
  ASSERT_TRUE(session.WaitForScreen([](const auto& screen) {
    return screen[17].find("\u2261") != std::string::npos;
  })) << session.Dump();
  session.SendKeys("Escape", "0");
  ASSERT_TRUE(session.WaitForText("are you sure?")) << session.Dump();
  session.SendText("y");
  EXPECT_EQ(session.WaitForExit(), 1) << session.Dump();
  EXPECT_TRUE(kit_test::AnyRowIs(session.CaptureHistory(),
                                 "*** the game is done.  goodbye."))
      << session.Dump();
}

// pelmindo's key help on rows 38 to 44, the Esc way on rows 39 and 45.
TEST_P(FunctionKeysTaken, PelmindoShowsTheEscWayOnlyThere) {
  const Family& family = GetParam();
  TmuxSession session("exec " + TmuxSession::ProgramPath("pelmindo"), 80, 50,
                      family.env);
  ASSERT_TRUE(session.WaitForText("(y/n)")) << session.Dump();
  session.SendText("n");
  // All is drawn once the cursor waits on the player's start.
  ASSERT_TRUE(session.WaitForScreen([&](const auto&) {
    return session.CursorPosition() == e2e::Position{22, 3};
  })) << session.Dump();
  const std::vector<std::string> rows = session.Capture();
  EXPECT_EQ(rows[37].substr(0, 19), "hit f1 for new game") << session.Dump();
  EXPECT_EQ(rows[38].substr(0, 21),
            family.escWayShown ? "    or esc 1         " : std::string(21, ' '))
      << session.Dump();
  EXPECT_EQ(rows[44].substr(0, 21),
            family.escWayShown ? "    or esc 0         " : std::string(21, ' '))
      << session.Dump();
  if (!family.escWayShown) {
    ExpectNoEscWayAndQuitWithF10(session, rows);
    return;
  }
  session.SendKeys("Escape", "1");
  // The player on the city's first cell.
  ASSERT_TRUE(session.WaitForScreen([&](const auto&) {
    return session.CaptureCells()[3][22].glyph == "t";
  })) << session.Dump();
  session.SendKeys("Escape", "0");
  ASSERT_TRUE(session.WaitForText("quit to dos: are you sure?"))
      << session.Dump();
  session.SendText("y");
  EXPECT_EQ(session.WaitForExit(), 1) << session.Dump();
}

INSTANTIATE_TEST_SUITE_P(EachFamily, FunctionKeysTaken,
                         ::testing::ValuesIn(kFamilies), kit_test::CaseName());

}  // namespace
