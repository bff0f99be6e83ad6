// The ways out that involve the shell the probe runs under, in a real
// terminal (tmux): zsh's job control across Ctrl-Z, a continue in the
// background and fg; the output piped to a reader that Ctrl-C ends; and the
// keys typed ahead of an end, which the shell must never read.
#include <gtest/gtest.h>
#include <signal.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

#include "pty_program.h"
#include "screen_rows.h"
#include "shell_reads_on.h"
#include "tmux_session.h"

namespace {

using e2e::TmuxSession;
using namespace std::chrono_literals;

std::string Probe() { return TmuxSession::ProgramPath("kit_probe"); }

// The terminal's settings as zsh runs a command with them: the row that
// the answer starts (the command line's echo starts with the prompt), the
// count-th such answer on the screen.
std::optional<std::string> ShellSettings(TmuxSession& session, int count) {
  // Summed, so that the answer fits one row.
  session.SendText("echo \"<<$(stty -g | cksum)>>\"\n");
  std::optional<std::string> settings;
  session.WaitForScreen([&](const std::vector<std::string>& rows) {
    int seen = 0;
    for (const std::string& row : rows) {
      if (row.rfind("<<", 0) == 0 && row.find(">>") != std::string::npos &&
          ++seen == count) {
        settings = row.substr(2, row.find(">>") - 2);
      }
    }
    return settings.has_value();
  });
  return settings;
}

TEST(ShellWaysOut, ZshKeepsItsSettingsAcrossCtrlZAContinueBehindAndFg) {
  ASSERT_EQ(std::system("command -v zsh >/dev/null"), 0)
      << "zsh is not installed (./run-tests installs it)";
  TmuxSession session("exec zsh -f", 80, 50);
  // A prompt of its own, which the line that sets it does not show.
  session.SendText("PS1=$'z\\x73h> '\n");
  ASSERT_TRUE(session.WaitForText("zsh>")) << session.Dump();
  const std::optional<std::string> before = ShellSettings(session, 1);
  ASSERT_TRUE(before) << session.Dump();
  session.SendText(Probe() + " picture\n");
  ASSERT_TRUE(session.WaitForText(">> ready")) << session.Dump();
  session.SendKeys("C-z");
  ASSERT_TRUE(session.WaitForText("suspended")) << session.Dump();
  const std::optional<int> shell = session.ProgramPid();
  ASSERT_TRUE(shell);
  const std::optional<pid_t> probe = pty::ChildProcess(*shell, "kit_probe");
  ASSERT_TRUE(probe) << session.Dump();
  // As `kill -CONT` from another terminal: the probe runs on behind the
  // shell, which keeps the terminal until fg.
  kill(*probe, SIGCONT);
  std::this_thread::sleep_for(500ms);
  EXPECT_EQ(session.Query("#{alternate_on}"), "0") << session.Dump();
  session.SendText("fg\n");
  ASSERT_TRUE(session.WaitForText(">> ready")) << session.Dump();
  EXPECT_EQ(session.Query("#{alternate_on}"), "1");
  session.SendText("q");
  ASSERT_TRUE(session.WaitForText("goodbye")) << session.Dump();
  const std::optional<std::string> after = ShellSettings(session, 2);
  ASSERT_TRUE(after) << session.Dump();
  EXPECT_EQ(*after, *before) << "zsh kept the settings the probe left";
}

// `probe | cat`: Ctrl-C ends cat as well, but the terminal is given back
// all the same, as the probe draws on the terminal itself.
TEST(ShellWaysOut, APipedOutputStillGetsTheTerminalBackOnCtrlC) {
  TmuxSession session(Probe() + " picture | cat", 80, 50);
  ASSERT_TRUE(session.WaitForText(">> ready")) << session.Dump();
  EXPECT_EQ(session.Query("#{alternate_on}"), "1");
  session.SendKeys("C-c");
  ASSERT_TRUE(session.WaitForExit()) << session.Dump();
  EXPECT_EQ(session.Query("#{alternate_on}"), "0");
  EXPECT_EQ(session.Query("#{cursor_flag}"), "1");
  EXPECT_TRUE(kit_test::AnyRowHas(session.Capture(), "^C")) << session.Dump();
  EXPECT_TRUE(session.TerminalRestored());
}

// A line typed while the probe pauses before its end, when it reads
// nothing more, dies with it: the shell that reads the terminal next gets
// only what is typed after.
TEST(ShellWaysOut, NothingTypedAheadOfAnEndReachesTheShell) {
  struct Case {
    const char* name;
    const char* key;  // what starts the pause
    int signal;       // sent during the pause, or 0
    const char* ended;
  };
  const Case cases[] = {{"the goodbye after a pause", "e", 0, "ended 1"},
                        {"SIGTERM during a pause", "p", SIGTERM, "ended 143"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The shell outlives the probe's signals (a trap is not inherited by
    // the probe) and then reads the next line typed.
    TmuxSession session(e2e::PictureThenTheShellReads("INT TERM"), 80, 50);
    ASSERT_TRUE(session.WaitForText(">> ready")) << session.Dump();
    const std::optional<pid_t> probe = e2e::TheProbe(session);
    ASSERT_TRUE(probe) << session.Dump();
    // The pause begins once the probe has read its key, and the line is
    // typed during it: read by the probe as it pauses or waiting on the
    // terminal, it must die with the probe. (The signal waits for the line
    // to arrive, not for a time.)
    ASSERT_TRUE(e2e::SendTaken(session, *probe, c.key)) << session.Dump();
    ASSERT_TRUE(e2e::SendUntilArrived(session, *probe, "echo LEAKED\r", true))
        << session.Dump();
    if (c.signal != 0) session.SendSignal(c.signal);
    ASSERT_TRUE(session.WaitForText(c.ended)) << session.Dump();
    ASSERT_NO_FATAL_FAILURE(e2e::ExpectTheShellReadsOnlyTheNextLine(session));
  }
}

}  // namespace
