// pelmindo in narrow windows of a real terminal: in the right pane of a
// tmux window of 120 by 40 split side by side (59 columns by 40 rows) a
// whole chase, start to the arrest and quit; and in a window of 40 by 20,
// the fewest that play, the city scrolling sideways after the player, and
// a whole chase there too.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "screen_rows.h"
#include "split_pane.h"
#include "tmux_session.h"

namespace {

using e2e::Position;
using e2e::RowStartsWith;
using e2e::SplitPane;
using e2e::TmuxSession;
using namespace std::chrono_literals;

// The window row (from 0) and column of pelmindo's player, the bold "t" in
// the terminal's own colour, in a capture of the pane.
std::optional<Position> PlayerIn(
    const std::vector<std::vector<e2e::Cell>>& cells, int left, int columns) {
  for (size_t row = 0; row < cells.size(); ++row) {
    for (int column = left; column < left + columns &&
                            column < static_cast<int>(cells[row].size());
         ++column) {
      const e2e::Cell& cell = cells[row][static_cast<size_t>(column)];
      if (cell.glyph == "t" && cell.foreground == -1 && cell.bold) {
        return Position{column - left, static_cast<int>(row)};
      }
    }
  }
  return std::nullopt;
}

// Walks the player about until the kops catch him (the tanks run dry on
// the way, and then the kops go by the clock), the panel on top and the
// player in view all along, and sees the end on the status row, the
// window's row statusRow (from 0); a machine too busy for the kops to get
// there in time stops the chase instead.
void ChaseToTheEnd(TmuxSession& session,
                   const std::function<std::vector<std::string>()>& shown,
                   const std::function<bool()>& playerShows, size_t statusRow) {
  auto dump = [&] {
    std::string text;
    for (const std::string& row : shown()) text += "|" + row + "\n";
    return text;
  };
  auto anyRowHas = [&](std::string_view text) {
    return kit_test::AnyRowHas(shown(), text);
  };
  const std::vector<std::string> walk{"Down", "Down", "Right", "Right",
                                      "Up",   "Up",   "Left",  "Left"};
  bool caught = false;
  for (int round = 0; round < 120 && !caught; ++round) {
    for (int step = 0; step < 8; ++step) {
      session.SendKeys(walk[static_cast<size_t>((round / 3 + step) % 8)]);
    }
    caught = session.WaitForScreen(
        [&](const std::vector<std::string>&) { return anyRowHas("you lose!"); },
        200ms);
    if (caught) break;
    const std::vector<std::string> rows = shown();
    ASSERT_TRUE(RowStartsWith(rows, 0, "supplies")) << dump();
    ASSERT_TRUE(anyRowHas("kops chasin u:")) << dump();
    ASSERT_TRUE(playerShows()) << "round " << round << "\n" << dump();
  }
  if (!caught) {
    caught = session.WaitForScreen(
        [&](const std::vector<std::string>&) { return anyRowHas("you lose!"); },
        20s);
  }
  bool stopping = false;
  if (!caught) {
    // With a tank dry the keys wait, and the kops' clock ends it first.
    session.SendKeys("F9");
    ASSERT_TRUE(session.WaitForScreen(
        [&](const std::vector<std::string>&) {
          caught = anyRowHas("you lose!");
          stopping = anyRowHas("stop game: are you sure?");
          return caught || stopping;
        },
        60s))
        << dump();
  }
  if (caught) {
    EXPECT_TRUE(RowStartsWith(shown(), statusRow, ">> you lose!  game over."))
        << dump();
  }
  if (stopping) {
    EXPECT_TRUE(
        RowStartsWith(shown(), statusRow, ">> stop game: are you sure?"))
        << dump();
    session.SendText("y");
    ASSERT_TRUE(session.WaitForScreen([&](const std::vector<std::string>&) {
      return !anyRowHas("are you sure?");
    })) << dump();
  }
  EXPECT_TRUE(RowStartsWith(shown(), 0, "supplies")) << dump();
}

// A whole chase in the right half of a split window: the city, 59 columns
// wide, fills the pane without scrolling sideways; the panel's rows stay
// on top and the speech and status rows at the bottom while the player
// walks until the kops catch him (the tanks run dry on the way), and the
// quit question stands on the pane's last row.
TEST(PelmindoNarrowWindow, PlaysAWholeChaseInASplitPane) {
  SplitPane pane("pelmindo");
  TmuxSession& session = pane.Session();
  ASSERT_TRUE(pane.WaitFor("do you want to read the introduction (y/n):"))
      << pane.Dump();
  session.SendText("n");
  ASSERT_TRUE(pane.WaitFor("hit f1 or esc 1 for new game")) << pane.Dump();
  std::vector<std::string> rows = pane.Rows();
  ASSERT_EQ(rows.size(), 40u);
  EXPECT_TRUE(RowStartsWith(rows, 0, "supplies")) << pane.Dump();
  EXPECT_NE(rows[0].find("coffee"), std::string::npos) << pane.Dump();
  EXPECT_TRUE(RowStartsWith(rows, 3, "kops chasin u:  0  skill: (04)"))
      << pane.Dump();

  session.SendKeys("F1");
  ASSERT_TRUE(pane.WaitFor("kops chasin u: 11")) << pane.Dump();
  ChaseToTheEnd(
      session, [&] { return pane.Rows(); },
      [&] {
        return PlayerIn(session.CaptureCells(), SplitPane::kLeft,
                        SplitPane::kColumns)
            .has_value();
      },
      39);
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  EXPECT_TRUE(RowStartsWith(pane.Rows(), 0, "supplies")) << pane.Dump();

  session.SendKeys("F10");
  ASSERT_TRUE(pane.WaitFor("quit to dos: are you sure?")) << pane.Dump();
  EXPECT_TRUE(RowStartsWith(pane.Rows(), 39, ">> quit to dos: are you sure?"))
      << pane.Dump();
  session.SendText("y");
  EXPECT_TRUE(pane.WaitFor("goodbye")) << pane.Dump();
}

// pelmindo at 40 by 20: the panel in six rows, the speech and status rows
// in four, the city scrolling sideways as the player walks the top street
// east, the player always in view inside the frame's sides, then on to
// the chase's end.
TEST(PelmindoNarrowWindow, ScrollsSidewaysAt40By20) {
  TmuxSession session("exec " + TmuxSession::ProgramPath("pelmindo"), 40, 20);
  // The question wraps where the terminal wraps it.
  ASSERT_TRUE(session.WaitForText("do you want to read the introduction (y/"))
      << session.Dump();
  session.SendText("n");
  ASSERT_TRUE(session.WaitForText("hit f1 or esc 1 for new game"))
      << session.Dump();
  for (int press = 0; press < 8; ++press) session.SendKeys("F5");
  ASSERT_TRUE(session.WaitForText("fuckin eazy")) << session.Dump();
  std::vector<std::string> rows = session.Capture();
  EXPECT_TRUE(RowStartsWith(rows, 0, "supplies")) << session.Dump();
  EXPECT_TRUE(RowStartsWith(rows, 3, "coffee")) << session.Dump();
  EXPECT_NE(rows[3].find("kops chasin u:"), std::string::npos);
  EXPECT_NE(rows[4].find("skill: (00)"), std::string::npos);

  // A kop in the way or the kops' catch ends a walk: a new chase, and the
  // walk again.
  bool walked = false;
  for (int attempt = 0; attempt < 6 && !walked; ++attempt) {
    // A chase that runs on asks first; one the kops ended does not.
    const bool running =
        attempt > 0 && !kit_test::AnyRowHas(session.Capture(), "lose");
    session.SendKeys("F1");
    if (running && session.WaitForText("are you sure?")) session.SendText("y");
    ASSERT_TRUE(session.WaitForScreen([&](const std::vector<std::string>&) {
      const auto at = PlayerIn(session.CaptureCells(), 0, 40);
      return at && at->column == 1;
    })) << session.Dump();
    walked = true;
    for (int x = 2; x <= 57 && walked; ++x) {
      session.SendKeys("Right");
      // The player walks to the window's column 32, six columns of city
      // in view beyond him; then the city scrolls under him until its
      // east side shows, 19 columns on, and he walks on to its last
      // column. Where he only stands while the city scrolls, a lost step
      // shows at the next one he walks.
      const int expected = x <= 32 ? x : std::max(32, x - 19);
      walked = session.WaitForScreen([&](const std::vector<std::string>&) {
        const auto at = PlayerIn(session.CaptureCells(), 0, 40);
        return at && at->column == expected;
      }) && !kit_test::AnyRowHas(session.Capture(), "lose");
    }
  }
  ASSERT_TRUE(walked) << session.Dump();
  // At the east edge: the city goes on to the west only.
  EXPECT_EQ(PlayerIn(session.CaptureCells(), 0, 40)->column, 38);
  bool westArrow = false;
  bool eastArrow = false;
  for (const auto& row : session.CaptureCells()) {
    westArrow = westArrow || row[0].glyph == "\u2190";
    eastArrow = eastArrow || row[39].glyph == "\u2192";
  }
  EXPECT_TRUE(westArrow) << session.Dump();
  EXPECT_FALSE(eastArrow) << session.Dump();

  // On to the chase's end; the status row is the window's last but one.
  ChaseToTheEnd(
      session, [&] { return session.Capture(); },
      [&] { return PlayerIn(session.CaptureCells(), 0, 40).has_value(); }, 18);
  ASSERT_FALSE(::testing::Test::HasFatalFailure());

  session.SendKeys("F10");
  ASSERT_TRUE(session.WaitForText("quit to dos: are you sure?"))
      << session.Dump();
  session.SendText("y");
  EXPECT_EQ(session.WaitForExit(), 1) << session.Dump();
  EXPECT_TRUE(session.TerminalRestored());
}

}  // namespace
