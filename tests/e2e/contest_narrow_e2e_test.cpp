// trakorama in a window of 40 columns: the terminal wraps the transcript's
// lines itself, and the form, the progress dots, the results table and
// Backspace in an answer that goes on in the terminal's next row all come
// out whole, as the lines of an 80-column screen broken every 40 columns.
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

constexpr int kWidth = 40;

size_t Glyphs(std::string_view row) {
  size_t count = 0;
  for (const char byte : row) count += (byte & 0xC0) != 0x80;
  return count;
}

// The lines as written: a row the terminal filled to its last column goes
// on in the next one.
std::vector<std::string> Lines(const std::vector<std::string>& rows) {
  std::vector<std::string> lines;
  bool goesOn = false;
  for (const std::string& row : rows) {
    if (goesOn) {
      lines.back() += row;
    } else {
      lines.push_back(row);
    }
    goesOn = Glyphs(row) == static_cast<size_t>(kWidth);
  }
  std::erase(lines, std::string());
  return lines;
}

bool WaitsAt(const std::vector<std::string>& rows, std::string_view prompt) {
  const std::vector<std::string> lines = Lines(rows);
  return !lines.empty() && lines.back() == prompt;
}

TEST(TrakoramaNarrowWindow, PlaysAWholeContestIn40Columns) {
  TmuxSession session(
      "exec " + TmuxSession::ProgramPath("trakorama") + " quibly", kWidth, 20);
  const std::string& group = e2e::kLongGroup;
  auto type = [&](const std::string& answer) {
    if (!answer.empty()) {
      session.SendText(answer);
      return;
    }
    // 26 letters after the prompt's 25 characters: into the terminal's
    // next row; 12 of them taken off again, back into the first row, and
    // two typed anew, the second in the next row again.
    session.SendText("abcdefghijklmnopqrstuvwxyz");
    for (int key = 0; key < 12; ++key) session.SendKeys("BSpace");
    session.SendText("12");
    ASSERT_TRUE(session.WaitForScreen([](const auto& rows) {
      const std::vector<std::string> lines = Lines(rows);
      return !lines.empty() &&
             lines.back() == "give your email address: abcdefghijklmn12";
    })) << session.Dump();
  };
  ASSERT_NO_FATAL_FAILURE(
      e2e::AnswerTheForm(session, e2e::FormAnswers("zed", ""), WaitsAt, type));
  ASSERT_NO_FATAL_FAILURE(e2e::AnswerToTheEnd(session, WaitsAt));
  EXPECT_EQ(session.WaitForExit(), 1);
  EXPECT_TRUE(session.TerminalRestored());

  const std::vector<std::string> history = session.CaptureHistory();
  for (const std::string& row : history) {
    EXPECT_LE(Glyphs(row), static_cast<size_t>(kWidth)) << row;
  }
  // The lines broken every 40 columns, a row each piece (the terminal's
  // capture leaves out a piece's trailing blanks).
  auto rowsFrom = [&](const std::vector<std::string>& pieces) {
    for (size_t n = 0; n + pieces.size() <= history.size(); ++n) {
      if (std::equal(pieces.begin(), pieces.end(), history.begin() + n)) {
        return static_cast<int>(n);
      }
    }
    return -1;
  };
  EXPECT_GE(rowsFrom({"give your email address: abcdefghijklmn1", "2"}), 0)
      << session.Dump();
  EXPECT_GE(rowsFrom({"what is the most leet group you are in:",
                      group.substr(0, 40), group.substr(40)}),
            0)
      << session.Dump();
  // The progress dots of the rivals' registration, 19 in a line.
  EXPECT_GE(rowsFrom({std::string(19, '.')}), 0) << session.Dump();
  const int results = rowsFrom({"*** here are the contest results."});
  ASSERT_GE(results, 0) << session.Dump();
  // Places 20 to 1, each at the start of a row.
  int place = 20;
  for (size_t n = static_cast<size_t>(results) + 1;
       n < history.size() && place > 0; ++n) {
    const std::string& row = history[n];
    if (row.size() < 4 || row[2] != '.' || row[3] != ' ' ||
        !std::isdigit(static_cast<unsigned char>(row[0]))) {
      continue;
    }
    const std::string number = (place < 10 ? "0" : "") + std::to_string(place);
    EXPECT_EQ(row.substr(0, 4), number + ". ") << row;
    --place;
  }
  EXPECT_EQ(place, 0) << session.Dump();
  const std::vector<std::string> lines = Lines(history);
  EXPECT_EQ(lines.back(), "*** the contest is done.  goodbye.");
}

}  // namespace
