// The games on a terminal that takes no escape sequence (TERM=dumb, empty
// or unset): the contest as plain text with line breaks, the board games
// ended at their switch to 50 rows with one line saying what the terminal
// lacks, and in every case not one escape sequence sent and the terminal's
// settings given back.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "case_names.h"
#include "game_drivers.h"
#include "pty_program.h"

namespace {

using namespace std::chrono_literals;

struct PlainTerminal {
  const char* name;
  const char* setting;  // "TERM=..." or "TERM" to remove it
  friend std::ostream& operator<<(std::ostream& out, const PlainTerminal& t) {
    return out << t.name;
  }
};

class OnPlainTerminal : public testing::TestWithParam<PlainTerminal> {
 protected:
  pty::Start Start(const std::string& name) const {
    pty::Start start;
    start.program = stress::ProgramPath(GAME_BIN_DIR, name);
    start.environment = {GetParam().setting};
    start.columns = 80;
    start.rows = 24;
    return start;
  }
};

constexpr std::string_view kLacking =
    "this terminal (TERM dumb or unset) has no cursor addressing or "
    "colours.\r\n";

testing::AssertionResult NoEscapeSequence(const pty::Program& game) {
  const size_t at = game.Output().find('\x1b');
  if (at == std::string::npos) return testing::AssertionSuccess();
  return testing::AssertionFailure()
         << "an escape sequence at byte " << at << ": "
         << testing::PrintToString(game.Output().substr(at, 20));
}

TEST_P(OnPlainTerminal, TheBoardGamesEndAtTheSwitchTo50RowsSayingWhy) {
  int boardGames = 0;
  for (const stress::GameDriver& driver : stress::Games()) {
    if (!driver.boardGame) continue;
    ++boardGames;
    SCOPED_TRACE(driver.name);
    pty::Program game(Start(driver.name));
    // The steps towards a game under way, up to the switch, where it ends.
    ASSERT_TRUE(game.WaitFor(driver.firstQuestion, 10s)) << game.Output();
    stress::TakeSteps(game, driver, driver.underWay);
    EXPECT_EQ(game.WaitForEnd(10s), (pty::Ending{false, 1}));
    EXPECT_TRUE(NoEscapeSequence(game));
    // The line stands on its own at the end, after the opening dialogue.
    const std::string& output = game.Output();
    ASSERT_GE(output.size(), kLacking.size() + 2);
    EXPECT_EQ(output.substr(output.size() - kLacking.size() - 2),
              "\r\n" + std::string(kLacking));
    EXPECT_EQ(game.TermiosChanged(), std::vector<std::string>{});
  }
  EXPECT_GT(boardGames, 0);
}

// A whole contest takes over a minute of its own pauses: it runs once, on
// the terminal Emacs's shell and CI logs declare.
TEST(OnDumbTerminal, TheContestIsPlainTextToItsGoodbye) {
  const stress::GameDriver& contest = stress::Driver("trakorama");
  pty::Start start;
  start.program = stress::ProgramPath(GAME_BIN_DIR, contest.name);
  start.environment = {"TERM=dumb"};
  start.arguments = contest.arguments;
  pty::Program game(start);
  ASSERT_TRUE(stress::EndNormally(game, contest, 180s)) << game.Output();
  EXPECT_EQ(game.WaitForEnd(5s), (pty::Ending{false, 1}));
  EXPECT_TRUE(NoEscapeSequence(game));
  EXPECT_NE(game.Output().find("*** here are the contest results.\r\n"),
            std::string::npos);
  EXPECT_NE(game.Output().find("*** the contest is done.  goodbye.\r\n"),
            std::string::npos);
  EXPECT_EQ(game.TermiosChanged(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Terminals, OnPlainTerminal,
                         testing::Values(PlainTerminal{"dumb", "TERM=dumb"},
                                         PlainTerminal{"empty", "TERM="},
                                         PlainTerminal{"unset", "TERM"}),
                         kit_test::CaseName());

}  // namespace
