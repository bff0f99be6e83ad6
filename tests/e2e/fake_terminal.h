// A pseudo-terminal that the test plays itself: a program of the build runs
// on the slave side (through the harness in tests/support/pty_program.h);
// the test reads what it sends, types, resizes the window and answers the
// questions a terminal is asked, as a real terminal would.
//
//   e2e::FakeTerminal terminal({"kit_probe", "picture"}, 80, 50);
//   ASSERT_TRUE(terminal.ReadUntil(">> ready")) << terminal.Output();
//   terminal.Type("q");
//   EXPECT_EQ(terminal.Wait(), 1);
#pragma once

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "pty_program.h"

namespace e2e {

// How the terminal answers the background color question.
struct TerminalAnswers {
  // The color it names ("rgb:ffff/ffff/ffff"); none: it does not know the
  // question.
  std::optional<std::string> background;
  bool deviceAttributes = true;  // answers the device attributes request
  // Holds its answers back this long.
  std::chrono::milliseconds delay{0};
  // Instead of all the above: these bytes, each piece that long after the
  // question (as GNU screen, tmux or a slow link answer).
  std::vector<std::pair<std::chrono::milliseconds, std::string>> pieces;
  // The rows of the font that fit on its screen, told when asked (as
  // xterm and VTE do); none: that question is not known.
  std::optional<int> screenRows;
};

using pty::Writes;

class FakeTerminal {
 public:
  // program: a program of the build's bin directory and its arguments.
  // env: set (or, with an empty value, removed) for the program, on top of
  // LANG=C.UTF-8 and TERM=xterm-256color.
  FakeTerminal(const std::vector<std::string>& program, int columns, int rows,
               const std::map<std::string, std::string>& env = {},
               TerminalAnswers answers = {}, bool traceWrites = false);
  ~FakeTerminal();
  FakeTerminal(const FakeTerminal&) = delete;
  FakeTerminal& operator=(const FakeTerminal&) = delete;

  // Reads what the program sends, answering questions, until needle shows
  // up in it (in what came after its first `from` bytes).
  bool ReadUntil(const std::string& needle,
                 std::chrono::milliseconds limit = std::chrono::seconds(5),
                 size_t from = 0);
  // Reads and answers for this long.
  void ReadFor(std::chrono::milliseconds duration);
  // Reads everything until the program has closed the terminal.
  void ReadToEnd();
  void Resize(int columns, int rows);
  void Type(const std::string& keys);
  // Types keys, then reads and answers until the program has read as many
  // bytes more: it has taken them, though its screen may show no sign of
  // it. False if the time is up or the program has ended first.
  bool TypeTaken(const std::string& keys,
                 std::chrono::milliseconds limit = std::chrono::seconds(10));
  int Wait();
  const std::string& Output() const { return program_.Output(); }
  // When the program asked about the background and when the answers
  // went back; nothing if it did not ask.
  std::optional<std::chrono::steady_clock::time_point> Asked() const {
    return asked_;
  }
  // With traceWrites: every write() to the terminal so far.
  const Writes& WritesSoFar() const { return program_.WritesSoFar(); }

 private:
  void ReadSome(std::chrono::milliseconds wait);
  void Answer();

  pty::Program program_;
  TerminalAnswers answers_;
  std::optional<std::chrono::steady_clock::time_point> asked_;
  bool screenAsked_ = false;
  std::vector<std::pair<std::chrono::milliseconds, std::string>> pending_;
};

}  // namespace e2e
