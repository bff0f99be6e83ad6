// A real split pane for the end-to-end tests: a tmux of its own inside a
// session's window of 120 by 40, split side by side, the program in the
// right pane of 59 columns by 40 rows.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "screen_rows.h"
#include "tmux_session.h"

namespace e2e {

// A tmux of its own inside the session's window of 120 by 40, without its
// status line, split side by side: a quiet left pane and the program in
// the right one, 59 columns from column 62, which takes the keys.
class SplitPane {
 public:
  static constexpr int kLeft = 61;  // the pane's first column, from 0
  static constexpr int kColumns = 59;
  static constexpr int kRows = 40;

  explicit SplitPane(std::string_view program)
      : socket_("/tmp/narrow-e2e-inner-" + std::to_string(getpid()) + "-" +
                std::string(program)),
        session_("env -u TMUX tmux -S " + socket_ +
                     " -f /dev/null new-session 'sleep 3600' \\; set status "
                     "off \\; set -g remain-on-exit on \\; split-window -h " +
                     TmuxSession::ShellQuote("exec " +
                                             TmuxSession::ProgramPath(program)),
                 120, 40) {}
  ~SplitPane() {
    const int ended = std::system(
        ("tmux -S " + socket_ + " kill-server 2>/dev/null").c_str());
    (void)ended;  // none left running is as good as one killed
    std::remove(socket_.c_str());
  }

  TmuxSession& Session() { return session_; }
  // The pane's rows, trailing blanks cut.
  std::vector<std::string> Rows() const {
    std::vector<std::string> rows;
    for (const auto& cells : session_.CaptureCells()) {
      std::string row;
      for (size_t column = kLeft;
           column < cells.size() && column < kLeft + kColumns; ++column) {
        row += cells[column].glyph;
      }
      row.erase(row.find_last_not_of(' ') + 1);
      rows.push_back(row);
    }
    return rows;
  }
  std::string Dump() const {
    std::string text;
    for (const std::string& row : Rows()) text += "|" + row + "\n";
    return text;
  }
  bool WaitFor(std::string_view text,
               std::chrono::milliseconds timeout = e2e::kDefaultTimeout) {
    return session_.WaitForScreen(
        [&](const std::vector<std::string>&) {
          return kit_test::AnyRowHas(Rows(), text);
        },
        timeout);
  }
  // The terminal's cursor in the pane, from 0.
  Position Cursor() const {
    const Position at = session_.CursorPosition();
    return {at.column - kLeft, at.row};
  }

 private:
  std::string socket_;
  TmuxSession session_;
};

inline bool RowStartsWith(const std::vector<std::string>& rows, size_t row,
                          std::string_view text) {
  return row < rows.size() && rows[row].rfind(text, 0) == 0;
}

}  // namespace e2e
