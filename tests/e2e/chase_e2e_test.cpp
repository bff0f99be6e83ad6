// pelmindo in a real terminal: the introduction, a new chase, a few steps,
// the quit question, the goodbye with exit code 1 and the terminal as it
// was found.
#include <gtest/gtest.h>

#include <optional>

#include "screen_rows.h"
#include "tmux_session.h"

namespace {

using e2e::TmuxSession;
using namespace std::chrono_literals;

// The city's cells (columns 23 to 79, rows 4 to 44) that show this glyph
// in this color (bold or not).
int CountInCity(const std::vector<std::vector<e2e::Cell>>& cells,
                std::string_view glyph, int foreground, bool bold = false) {
  int count = 0;
  for (size_t row = 3; row < 44 && row < cells.size(); ++row) {
    for (size_t column = 22; column < 79 && column < cells[row].size();
         ++column) {
      if (cells[row][column].glyph == glyph &&
          cells[row][column].foreground == foreground &&
          cells[row][column].bold == bold)
        ++count;
    }
  }
  return count;
}

TEST(ChaseEndToEnd, IntroductionNewChaseStepsAndQuit) {
  TmuxSession session("exec " + TmuxSession::ProgramPath("pelmindo"), 80, 50);
  ASSERT_TRUE(
      session.WaitForText("do you want to read the introduction (y/n):"))
      << session.Dump();
  EXPECT_TRUE(kit_test::AnyRowHas(session.Capture(),
                                  "              version 0.4.2-beta"))
      << session.Dump();
  session.SendText("y");
  ASSERT_TRUE(session.WaitForText("press enter:")) << session.Dump();
  EXPECT_TRUE(kit_test::AnyRowHas(
      session.Capture(),
      "welcome to pelmindo.  your mission is to go around the "
      "city and collect"))
      << session.Dump();
  session.SendKeys("Enter");

  ASSERT_TRUE(session.WaitForText(">>> p e l m i n d o")) << session.Dump();
  EXPECT_EQ(session.Query("#{alternate_on}"), "1");
  auto cells = session.CaptureCells();
  EXPECT_EQ(cells[2][21].glyph,
            "\xe2\x94\x8c");               // the frame's corner at (22, 3)
  EXPECT_EQ(cells[2][21].foreground, 12);  // light blue
  EXPECT_EQ(cells[23][21].glyph, " ");     // the tunnel opening at (22, 24)

  session.SendKeys("F1");
  ASSERT_TRUE(session.WaitForText("kops chasin u: 11")) << session.Dump();
  session.SendKeys("Right", "Right", "Right", "Down", "Down", "Space");
  // The player has left (1, 1) and shows, in white, on one cell of the city
  // (a kop may walk onto the cell he left).
  ASSERT_TRUE(session.WaitForScreen([&session](
                                        const std::vector<std::string>&) {
    const auto shown = session.CaptureCells();
    // The player's white: tmux as it comes tells no background, so the
    // terminal's own foreground in bold.
    return shown[3][22].glyph != "t" && CountInCity(shown, "t", -1, true) == 1;
  })) << session.Dump();
  cells = session.CaptureCells();
  EXPECT_GE(CountInCity(cells, "k", 1), 1) << session.Dump();
  // The terminal's cursor stands on the player, not on what was drawn last.
  std::optional<e2e::Position> player;
  for (int row = 3; row < 44; ++row) {  // the city's rows
    for (int column = 22; column < 79; ++column) {
      if (cells[static_cast<size_t>(row)][static_cast<size_t>(column)].glyph ==
          "t") {
        player = e2e::Position{column, row};
      }
    }
  }
  ASSERT_TRUE(player) << session.Dump();
  EXPECT_EQ(session.CursorPosition(), *player) << session.Dump();

  session.SendKeys("F10");
  ASSERT_TRUE(session.WaitForText(">> quit to dos: are you sure? (y/n):"))
      << session.Dump();
  // At a question it stands after the question.
  EXPECT_EQ(session.CursorPosition(), (e2e::Position{37, 49}))
      << session.Dump();
  session.SendText("y");
  ASSERT_EQ(session.WaitForExit(), 1) << session.Dump();
  EXPECT_EQ(session.Query("#{alternate_on}"), "0");
  EXPECT_TRUE(
      kit_test::AnyRowHas(session.Capture(), "*** the game is done.  goodbye."))
      << session.Dump();
  EXPECT_TRUE(kit_test::AnyRowHas(session.CaptureHistory(),
                                  "initializing random data .."))
      << session.Dump();
  EXPECT_TRUE(session.TerminalRestored());
}

}  // namespace
