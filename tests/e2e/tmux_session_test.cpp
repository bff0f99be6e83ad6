// The helper proven against ordinary system programs, so that a failing game
// test points at the game and not at the harness.
#include "tmux_session.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>

namespace e2e {
namespace {

using std::chrono::milliseconds;

// A process that is gone, or a zombie waiting for init to reap it.
bool Alive(int pid) {
  // Signal 0 delivers nothing and just asks whether the pid exists. A zombie still exists, so a
  // zero result is not enough and the state has to be read as well.
  if (kill(pid, 0) != 0) return false;
  // The state follows the command name, which may hold blanks: "(tmux:
  // server)".
  std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
  // The extra parentheses around the first iterator keep this from being parsed as a function
  // declaration.
  const std::string stat((std::istreambuf_iterator<char>(file)),
                         std::istreambuf_iterator<char>());
  // The search runs from the end because the name may itself hold a parenthesis. In "12 (sh) Z 1"
  // the three characters from there are ") Z", so the process counts as gone. An empty read, as
  // when the process vanishes after the kill check, counts as alive, and the polling caller asks
  // again.
  const std::size_t name = stat.rfind(')');
  return name == std::string::npos || stat.compare(name, 3, ") Z") != 0;
}

TEST(TmuxSession, CapturesTheExitCodeAndKeepsTheLastScreen) {
  TmuxSession session(
      "printf 'question?\\n'; read answer; printf 'got %s\\n' \"$answer\"; "
      "exit 3",
      80, 24);
  ASSERT_TRUE(session.WaitForText("question?")) << session.Dump();
  // The program is blocked in read, so the time must run out without an exit code being reported.
  EXPECT_EQ(session.WaitForExit(milliseconds(100)), std::nullopt);
  session.SendText("forty two");
  session.SendKeys("Enter");
  EXPECT_EQ(session.WaitForExit(), 3);
  const std::vector<std::string> rows = session.Capture();
  ASSERT_EQ(rows.size(), 24u);
  EXPECT_EQ(rows[0], "question?");
  // This row is the terminal's echo of the typing, not output of the program, whose own line
  // follows in the next row.
  EXPECT_EQ(rows[1], "forty two");
  EXPECT_EQ(rows[2], "got forty two");
}

TEST(TmuxSession, ReportsASignalDeathAsShellsDo) {
  TmuxSession session("cat", 80, 24);
  session.SendSignal(SIGTERM);
  EXPECT_EQ(session.WaitForExit(), 128 + SIGTERM);
}

TEST(TmuxSession, GivesTheProgramTheWindowSizeLocaleAndEnvironment) {
  // Characters the shell would interpret if the quoting had a gap, and at the end a semicolon,
  // which tmux itself takes as a command separator.
  const std::string odd = "it's $HOME; `x` \"y\" \\;";
  TmuxSession plain(
      "printf '%s|%s|%s\\n' \"$LANG\" \"$TERM\" \"$(stty size)\"; read x", 100,
      30);
  ASSERT_TRUE(plain.WaitForText("|")) << plain.Dump();
  EXPECT_EQ(plain.PaneSize(), (Size{100, 30}));
  // The TERM value is asked of the server, since it depends on the tmux in use. stty prints rows
  // before columns, so a window of 100 by 30 reads "30 100".
  EXPECT_EQ(plain.Capture()[0],
            "C.UTF-8|" + plain.Query("#{default-terminal}") + "|30 100");

  // The odd string travels two ways, through the environment and as a quoted word on the command
  // line, and both must arrive unchanged.
  TmuxSession chosen(
      "printf '%s|%s|%s\\n' \"$LANG\" \"$TERM\" \"$ODD\"; printf '%s\\n' " +
          TmuxSession::ShellQuote(odd) + "; read x",
      80, 50, {{"LANG", "C"}, {"TERM", "xterm-256color"}, {"ODD", odd}});
  ASSERT_TRUE(chosen.WaitForText("|")) << chosen.Dump();
  EXPECT_EQ(chosen.PaneSize(), (Size{80, 50}));
  EXPECT_EQ(chosen.Capture()[0], "C|xterm-256color|" + odd);
  EXPECT_EQ(chosen.Capture()[1], odd);
  // Each session has its own server: the first one is untouched.
  EXPECT_EQ(plain.PaneSize(), (Size{100, 30}));
  EXPECT_FALSE(plain.WaitForText("xterm", milliseconds(0)));
}

TEST(TmuxSession, DeliversKeysTextAndBytesAsTheTerminalSendsThem) {
  struct Key {
    const char* name;
    const char* bytes;
  };
  // The bytes are written as od prints them, two hex digits each with one blank between, so they
  // can be compared with the program's output directly.
  const Key keys[] = {
      {"F1", "1b 4f 50"},      {"F10", "1b 5b 32 31 7e"}, {"Up", "1b 5b 41"},
      {"Home", "1b 5b 31 7e"}, {"Escape", "1b"},          {"C-c", "03"},
      {"C-z", "1a"},           {"Enter", "0d"},           {"BSpace", "7f"},
  };
  std::string expected;
  std::size_t count = 0;
  auto expect = [&](const std::string& bytes) {
    expected += (expected.empty() ? "" : " ") + bytes;
    // A group of n bytes takes 3n - 1 characters: "1b 4f 50" has 8, and (8 + 1) / 3 = 3. A
    // trailing blank in a group would break the comparison.
    count += (bytes.size() + 1) / 3;
  };
  for (const Key& key : keys) expect(key.bytes);
  expect("c3 a9 3b 2d 6c");  // "é;-l", typed as text
  expect("1b 5b ff 00");     // broken sequence, bad UTF-8, NUL
  // Raw mode lets C-c and C-z arrive as bytes instead of signals, and Enter as 0d. dd ends after
  // exactly the expected 29 bytes, so a lost byte shows up as a timeout. The unquoted $bytes is
  // split into words and joined by single blanks, which removes od's line breaks, and 200 columns
  // hold the result in one row.
  TmuxSession session("stty raw -echo; echo ready; bytes=$(dd bs=1 count=" +
                          std::to_string(count) +
                          " 2>/dev/null | od -An -tx1); stty sane; set -- "
                          "$bytes; echo \"[$*]\"",
                      200, 24);
  // The terminal must be raw before anything is typed.
  ASSERT_TRUE(session.WaitForText("ready")) << session.Dump();
  for (const Key& key : keys) session.SendKeys(key.name);
  session.SendText("é;-l");
  // The explicit length keeps the final NUL, at which a plain C string would end.
  session.SendBytes(std::string("\x1b[\xff\0", 4));
  ASSERT_EQ(session.WaitForExit(), 0) << session.Dump();
  EXPECT_TRUE(session.WaitForText("[" + expected + "]", milliseconds(0)))
      << session.Dump();
}

TEST(TmuxSession, ReadsColorsAttributesAndGlyphs) {
  TmuxSession session(
      "printf '\\033[31mred\\033[0m \\033[1;91mbright\\033[0m "
      "\\033[5;34mblink\\033[0m "
      "\\342\\225\\224\\342\\225\\220 plain\\n'; read x",
      40, 10);
  ASSERT_TRUE(session.WaitForText("plain")) << session.Dump();
  EXPECT_EQ(session.Capture()[0], "red bright blink ╔═ plain");
  EXPECT_NE(session.CaptureWithColors()[0].find("\x1b[31mred"),
            std::string::npos);

  const std::vector<std::vector<Cell>> cells = session.CaptureCells();
  ASSERT_EQ(cells.size(), 10u);
  ASSERT_EQ(cells[0].size(), 40u);
  struct Expected {
    int column;
    const char* glyph;
    int foreground;
    bool bold;
    bool blink;
  };
  // Columns count cells, not bytes: each box glyph is three bytes of UTF-8 but fills one cell, so
  // the glyphs sit at 17 and 18. Bright red, SGR 91, is index 8 + 1 = 9. Column 39 lies past the
  // text and must still be there as a default blank.
  const Expected table[] = {
      {0, "r", 1, false, false},   {3, " ", -1, false, false},
      {4, "b", 9, true, false},    {9, "t", 9, true, false},
      {11, "b", 4, false, true},   {17, "╔", -1, false, false},
      {18, "═", -1, false, false}, {20, "p", -1, false, false},
      {39, " ", -1, false, false},
  };
  for (const Expected& e : table) {
    const Cell& cell = cells[0][static_cast<std::size_t>(e.column)];
    SCOPED_TRACE("column " + std::to_string(e.column));
    EXPECT_EQ(cell.glyph, e.glyph);
    EXPECT_EQ(cell.foreground, e.foreground);
    EXPECT_EQ(cell.bold, e.bold);
    EXPECT_EQ(cell.blink, e.blink);
    EXPECT_EQ(cell.background, -1);
  }
  EXPECT_EQ(session.CursorPosition(), (Position{0, 1}));
}

TEST(TmuxSession, KeepsTheRowsThatScrolledAway) {
  TmuxSession session("seq 1 60; read x", 20, 10);
  ASSERT_TRUE(session.WaitForText("60")) << session.Dump();
  const std::vector<std::string> screen = session.Capture();
  ASSERT_EQ(screen.size(), 10u);
  // The newline after 60 leaves the cursor on an empty bottom row, so the ten rows hold 52 to 60
  // and one blank.
  EXPECT_EQ(screen[0], "52");
  const std::vector<std::string> history = session.CaptureHistory();
  ASSERT_GE(history.size(), 60u);
  EXPECT_EQ(history[0], "1");
  EXPECT_EQ(history[59], "60");
}

TEST(TmuxSession, ResizesTheWindowAndTellsTheProgram) {
  // A shell runs a trap after its current foreground command ends, so the sleeps are short to let
  // the resize message appear soon.
  TmuxSession session(
      "trap 'echo \"resized to $(stty size)\"' WINCH; echo ready; while sleep "
      "0.02; do :; done",
      80, 50);
  ASSERT_TRUE(session.WaitForText("ready")) << session.Dump();
  session.Resize(60, 20);
  EXPECT_EQ(session.PaneSize(), (Size{60, 20}));
  EXPECT_TRUE(session.WaitForText("resized to 20 60")) << session.Dump();
}

TEST(TmuxSession, TellsWhetherTheProgramRestoredTheTerminal) {
  struct Case {
    const char* command;
    bool restored;
    const char* mentioned;
  };
  // What counts is the final state, so a change that is undone passes. The last case alters a
  // control character rather than a flag. An empty text is found in any message and so demands
  // nothing.
  const Case cases[] = {
      {"true", true, ""},
      {"saved=$(stty -g); stty raw -echo; stty \"$saved\"", true, ""},
      {"stty -echo", false, "-echo"},
      {"stty raw", false, "-icanon"},
      {"stty intr ^A", false, "intr = ^A"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    TmuxSession session(c.command, 80, 24);
    ASSERT_TRUE(session.WaitForExit().has_value()) << session.Dump();
    const ::testing::AssertionResult restored = session.TerminalRestored();
    EXPECT_EQ(static_cast<bool>(restored), c.restored) << restored.message();
    EXPECT_NE(std::string(restored.message()).find(c.mentioned),
              std::string::npos)
        << restored.message();
  }
  // cat changes no setting, but it is still running and has not let go of the terminal, so the
  // answer must be no.
  TmuxSession running("cat", 80, 24);
  EXPECT_FALSE(running.TerminalRestored());
}

TEST(TmuxSession, CtrlCReachesOnlyTheProgram) {
  TmuxSession session("echo ready; cat", 80, 24);
  ASSERT_TRUE(session.WaitForText("ready")) << session.Dump();
  session.SendKeys("C-c");
  EXPECT_EQ(session.WaitForExit(), 128 + SIGINT);
  EXPECT_TRUE(session.TerminalRestored());
}

TEST(TmuxSession, SuspendsAndResumesLikeAJobControlShell) {
  TmuxSession session("echo ready; cat", 80, 24);
  ASSERT_TRUE(session.WaitForText("ready")) << session.Dump();
  session.SendKeys("C-z");
  ASSERT_TRUE(session.WaitForSuspend()) << session.Dump();
  EXPECT_TRUE(session.TerminalRestored());
  session.Resume();
  EXPECT_FALSE(session.WaitForSuspend(milliseconds(0)));
  session.SendText("again");
  session.SendKeys("Enter");
  // No newline follows the echoed ^Z, so the typed word lands in the same row.
  EXPECT_TRUE(session.WaitForScreen([](const std::vector<std::string>& rows) {
    // The terminal echoes the Ctrl-Z as ^Z, and cat the line.
    return rows.size() > 2 && rows[1] == "^Zagain" && rows[2] == "again";
  })) << session.Dump();
  // Ctrl-D means end of input here because Enter has already handed over the line; in the middle
  // of a line it would just pass on what was typed.
  session.SendKeys("C-d");
  EXPECT_EQ(session.WaitForExit(), 0);
}

TEST(TmuxSession, SeesTheTerminalAProgramLeavesWhenItStops) {
  // The shell stops itself between the two stty calls, so the first check sees canonical mode off
  // and the second, after the exit, sees it back on.
  TmuxSession session("stty -icanon; kill -STOP $$; stty icanon", 80, 24);
  ASSERT_TRUE(session.WaitForSuspend()) << session.Dump();
  const ::testing::AssertionResult suspended = session.TerminalRestored();
  EXPECT_FALSE(suspended);
  EXPECT_NE(std::string(suspended.message()).find("-icanon"),
            std::string::npos);
  session.Resume();
  EXPECT_EQ(session.WaitForExit(), 0);
  EXPECT_TRUE(session.TerminalRestored());
}

TEST(TmuxSession, LeavesNoProcessOrFileBehind) {
  std::vector<int> pids;
  std::filesystem::path files;
  {
    // The program ignores the hang-up that ending the server sends it.
    TmuxSession session(
        "trap '' HUP; echo \"pid=$$\"; while sleep 0.02; do :; done", 80, 24);
    ASSERT_TRUE(session.WaitForText("pid=")) << session.Dump();
    // Dropping the four characters of "pid=" leaves the number of the program's shell. The
    // server's pid and the pane's follow, all read while the server can still answer.
    pids.push_back(std::stoi(session.Capture()[0].substr(4)));
    pids.push_back(std::stoi(session.Query("#{pid}")));
    pids.push_back(std::stoi(session.Query("#{pane_pid}")));
    files =
        std::filesystem::path(session.Query("#{socket_path}")).parent_path();
    ASSERT_TRUE(std::filesystem::exists(files));
  }
  // The block's end has run the destructor. The files must be gone at once, while each process
  // gets up to two seconds to disappear.
  EXPECT_FALSE(std::filesystem::exists(files));
  for (const int pid : pids) {
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (Alive(pid) && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(milliseconds(20));
    }
    EXPECT_FALSE(Alive(pid)) << "pid " << pid;
  }
}

}  // namespace
}  // namespace e2e
