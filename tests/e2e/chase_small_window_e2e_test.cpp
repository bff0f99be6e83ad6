// pelmindo in a window of 80 by 24, as most terminals open: the side panel
// packed into the top rows, the speech and status rows at the bottom, and
// the city scrolling under the panel while the player walks from the top
// left to the bottom row.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "screen_rows.h"
#include "tmux_session.h"

namespace {

using e2e::Position;
using e2e::TmuxSession;
using namespace std::chrono_literals;

// The window row (from 1) of the player's white "t" in the city's first
// column, if it shows there: tmux as it comes tells no background, so
// white is the terminal's own foreground in bold.
std::optional<int> PlayerRow(const TmuxSession& session) {
  const auto cells = session.CaptureCells();
  for (size_t row = 0; row < cells.size(); ++row) {
    if (cells[row].size() > 22 && cells[row][22].glyph == "t" &&
        cells[row][22].foreground == -1 && cells[row][22].bold) {
      return static_cast<int>(row) + 1;
    }
  }
  return std::nullopt;
}

void ExpectPanel(const TmuxSession& session, std::string_view when) {
  const std::vector<std::string> rows = session.Capture();
  ASSERT_EQ(rows.size(), 24u) << when;
  EXPECT_EQ(rows[0].rfind("supplies", 0), 0u) << when << "\n" << session.Dump();
  EXPECT_NE(rows[0].find("petrol"), std::string::npos) << when;
  EXPECT_NE(rows[0].find("coffee"), std::string::npos) << when;
  EXPECT_NE(rows[0].find("kops chasin u:"), std::string::npos) << when;
  EXPECT_NE(rows[1].find("skill: (00) fuckin eazy"), std::string::npos)
      << when << "\n"
      << session.Dump();
}

// One walk down the city's first column from a new chase; false when the
// kops end it (or stand in the way) first.
bool WalkDown(TmuxSession& session) {
  if (!session.WaitForScreen([&](const std::vector<std::string>&) {
        return PlayerRow(session) == 5;
      })) {
    return false;
  }
  for (int y = 2; y <= 41; ++y) {
    session.SendKeys("Down");
    // The player goes down the window until three rows of city remain
    // below, then the city scrolls, until its bottom comes into view.
    const int expected = y <= 39 ? std::min(y + 4, 19) : y - 20;
    const bool moved =
        session.WaitForScreen([&](const std::vector<std::string>& rows) {
          return PlayerRow(session) == expected ||
                 kit_test::AnyRowHas(rows, "you lose!");
        });
    if (!moved || kit_test::AnyRowHas(session.Capture(), "you lose!"))
      return false;
    ExpectPanel(session, "city row " + std::to_string(y));
    EXPECT_EQ(session.Capture()[23].find(">> "), std::string::npos)
        << "no question on the status row\n"
        << session.Dump();
  }
  return true;
}

// Before the first chase the cursor waits on the player's start, an empty
// street at the city's top left, and the arrow at the frame's bottom right
// shows that the city goes on below.
TEST(PelmindoSmallWindow, BeforeAChaseTheCursorWaitsOnThePlayersStart) {
  TmuxSession session("exec " + TmuxSession::ProgramPath("pelmindo"), 80, 24);
  ASSERT_TRUE(
      session.WaitForText("do you want to read the introduction (y/n):"))
      << session.Dump();
  session.SendText("n");
  ASSERT_TRUE(session.WaitForScreen([&](const std::vector<std::string>&) {
    return session.CursorPosition() == Position{22, 4};
  })) << session.Dump();
  const auto cells = session.CaptureCells();
  EXPECT_EQ(cells[4][22].glyph, " ") << session.Dump();
  EXPECT_EQ(cells[21][79].glyph, "\u2193") << session.Dump();
  EXPECT_EQ(cells[21][21].glyph, "\u2193") << session.Dump();
  session.SendKeys("F10");
  ASSERT_TRUE(session.WaitForText("quit to dos: are you sure?"))
      << session.Dump();
  session.SendText("y");
  EXPECT_EQ(session.WaitForExit(), 1) << session.Dump();
}

TEST(PelmindoSmallWindow, WalksFromTheTopLeftToTheBottomRowAt80By24) {
  TmuxSession session("exec " + TmuxSession::ProgramPath("pelmindo"), 80, 24);
  ASSERT_TRUE(
      session.WaitForText("do you want to read the introduction (y/n):"))
      << session.Dump();
  session.SendText("n");
  ASSERT_TRUE(session.WaitForText("kops chasin u:")) << session.Dump();
  // The easiest skill, three kops, so that a walk gets through.
  for (int press = 0; press < 8; ++press) session.SendKeys("F5");
  ASSERT_TRUE(session.WaitForText("skill: (00) fuckin eazy")) << session.Dump();
  session.SendKeys("F1");
  bool walked = false;
  for (int attempt = 0; attempt < 10 && !walked; ++attempt) {
    if (attempt > 0) {
      // Caught or stuck: a new chase, from the top left again; a chase
      // that runs on asks first.
      const bool running = !kit_test::AnyRowHas(session.Capture(), "you lose!");
      session.SendKeys("F1");
      if (running && session.WaitForText("are you sure?")) {
        session.SendText("y");
      }
    }
    walked = WalkDown(session);
  }
  ASSERT_TRUE(walked) << session.Dump();
  const std::vector<std::string> rows = session.Capture();
  EXPECT_NE(rows[21].find("\u2514"), std::string::npos)
      << "the city's bottom in view\n"
      << session.Dump();
  EXPECT_NE(rows[3].find("\u2191"), std::string::npos)
      << "the mark that the city goes on above\n"
      << session.Dump();

  session.SendKeys("F10");
  ASSERT_TRUE(session.WaitForText(">> quit to dos: are you sure? (y/n):"))
      << session.Dump();
  EXPECT_NE(session.Capture()[23].find("quit to dos"), std::string::npos);
  session.SendText("y");
  ASSERT_EQ(session.WaitForExit(), 1) << session.Dump();
  EXPECT_TRUE(kit_test::AnyRowHas(session.Capture(),
                                  "*** the game is done.  goodbye."));
  EXPECT_TRUE(session.TerminalRestored());
}

}  // namespace
