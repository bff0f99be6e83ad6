// trakorama in tmux: the refused command lines, and a whole contest without
// delays answered to the end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "contest_answers.h"
#include "tmux_session.h"

namespace {

using e2e::TmuxSession;
using namespace std::chrono_literals;

// The program takes the shell's place, so that it owns the terminal alone.
std::string Trakorama(const std::vector<std::string>& arguments) {
  std::string command = "exec " + TmuxSession::ProgramPath("trakorama");
  for (const std::string& argument : arguments) {
    command += " " + TmuxSession::ShellQuote(argument);
  }
  return command;
}

std::vector<std::string> NonEmpty(const std::vector<std::string>& rows) {
  std::vector<std::string> kept;
  std::copy_if(rows.begin(), rows.end(), std::back_inserter(kept),
               [](const std::string& row) { return !row.empty(); });
  return kept;
}

int Find(const std::vector<std::string>& rows, std::string_view text) {
  const auto at = std::find(rows.begin(), rows.end(), text);
  return at == rows.end() ? -1 : static_cast<int>(at - rows.begin());
}

TEST(TrakoramaCommandLine, RefusedWithTheErrorLineAloneAndExitCodeSix) {
  const std::vector<std::vector<std::string>> refused{
      {"quibly", "plonk"}, {"QUIBLY"}, {"Wobbera"}, {"contest"}};
  for (const auto& arguments : refused) {
    SCOPED_TRACE(arguments[0]);
    TmuxSession session(Trakorama(arguments), 80, 25);
    EXPECT_EQ(session.WaitForExit(), 6) << session.Dump();
    EXPECT_EQ(NonEmpty(session.CaptureHistory()),
              std::vector<std::string>{"error: invalid commandline."})
        << session.Dump();
    EXPECT_TRUE(session.TerminalRestored());
  }
}

// The prompt the contest waits at, when the last written row is one with
// nothing typed yet.
bool WaitsAt(const std::vector<std::string>& rows, std::string_view prompt) {
  const std::vector<std::string> written = NonEmpty(rows);
  return !written.empty() && written.back() == prompt;
}

// While the contest waits after the results: the place numbers and the
// other entries in light grey, the player's line in white; tmux as it comes
// tells no background, so both are the terminal's own foreground, white in
// bold. False while the results are not on the screen yet.
bool CheckResultColors(const TmuxSession& session) {
  const std::vector<std::string> rows = session.Capture();
  const auto winner =
      std::find_if(rows.begin(), rows.end(),
                   [](const auto& row) { return row.rfind("01. ", 0) == 0; });
  if (winner == rows.end()) return false;
  const auto cells = session.CaptureCells();
  int players = 0;
  for (size_t row = 0; row < rows.size(); ++row) {
    if (rows[row].size() < 4 || rows[row][2] != '.' || rows[row][3] != ' ' ||
        !std::isdigit(static_cast<unsigned char>(rows[row][0]))) {
      continue;
    }
    const bool player = rows[row].find("zed\xc2\xa2 / ") != std::string::npos;
    players += player;
    EXPECT_EQ(cells[row][0].foreground, -1) << rows[row];
    EXPECT_FALSE(cells[row][0].bold) << rows[row];
    EXPECT_EQ(cells[row][4].foreground, -1) << rows[row];
    EXPECT_EQ(cells[row][4].bold, player) << rows[row];
    EXPECT_FALSE(cells[row][4].blink) << rows[row];
  }
  EXPECT_EQ(players, 1) << session.Dump();
  return true;
}

// A contest without delay notices in a window wider than the screen: the
// transcript stays in the terminal's scrollback, broken after column 80.
TEST(TrakoramaContest, WithoutDelaysPlaysToTheResultsAndTheGoodbye) {
  TmuxSession session(Trakorama({"quibly"}), 100, 30);
  const std::string& group = e2e::kLongGroup;
  ASSERT_NO_FATAL_FAILURE(e2e::AnswerTheForm(
      session, e2e::FormAnswers("zed\xc2\xa2", "zed@mail.example"), WaitsAt,
      [&](const std::string& answer) { session.SendText(answer); }));

  bool colorsChecked = false;
  ASSERT_NO_FATAL_FAILURE(e2e::AnswerToTheEnd(session, WaitsAt, [&] {
    if (!colorsChecked) colorsChecked = CheckResultColors(session);
  }));
  EXPECT_EQ(session.WaitForExit(), 1);
  EXPECT_TRUE(session.TerminalRestored());
  EXPECT_TRUE(colorsChecked) << "the results were never on the screen";

  const std::vector<std::string> history = session.CaptureHistory();
  EXPECT_GE(Find(history, "trakorama  version 1.1.4"), 0) << session.Dump();
  EXPECT_GE(Find(history, "what is your handle: zed\xc2\xa2"), 0);
  for (const std::string& row : history) {
    EXPECT_LE(row.size(), 80u + 4) << row;  // at most 80 glyphs, ¢ in 2 bytes
    EXPECT_EQ(row.find(" delayed "), std::string::npos) << row;
  }
  const int results = Find(history, "*** here are the contest results.");
  ASSERT_GE(results, 0) << session.Dump();
  // Places 20 to 1; the player's line, 83 characters, breaks after column 80.
  int place = 20;
  int playerRow = -1;
  for (size_t row = results + 1; row < history.size() && place > 0; ++row) {
    const std::string& line = history[row];
    if (line.find("zed\xc2\xa2 / ") != std::string::npos) {
      playerRow = static_cast<int>(row);
      EXPECT_EQ(line.size(), 81u) << line;
      ++row;
      ASSERT_LT(row, history.size());
      EXPECT_NE((line + history[row]).find(" / " + group + "     score: "),
                std::string::npos)
          << line << history[row];
    }
    const std::string number = (place < 10 ? "0" : "") + std::to_string(place);
    EXPECT_EQ(line.substr(0, 4), number + ". ") << line;
    --place;
  }
  EXPECT_EQ(place, 0);
  EXPECT_GT(playerRow, results);
  EXPECT_EQ(NonEmpty(history).back(), "*** the contest is done.  goodbye.");
  EXPECT_EQ(session.Query("#{alternate_on}"), "0");
}

}  // namespace
