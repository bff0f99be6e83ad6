// A pseudo-terminal that the test plays itself: a program runs on the
// slave side; the test reads what it sends, types, resizes the window and
// answers the questions a terminal is asked, as a real terminal would.
//
//   e2e::FakeTerminal terminal({"kit_probe", "picture"}, 80, 50);
//   ASSERT_TRUE(terminal.ReadUntil(">> ready")) << terminal.Output();
//   terminal.Type("q");
//   EXPECT_EQ(terminal.Wait(), 1);
#pragma once

#include <sys/types.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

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
};

// The program's write() calls to the terminal, one entry of bytes written
// for each, seen by tracing its system calls.
using Writes = std::vector<size_t>;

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
  // up in it.
  bool ReadUntil(const std::string& needle,
                 std::chrono::milliseconds limit = std::chrono::seconds(5));
  // Reads and answers for this long.
  void ReadFor(std::chrono::milliseconds duration);
  // Reads everything until the program has closed the terminal.
  void ReadToEnd();
  void Resize(int columns, int rows);
  void Type(const std::string& keys);
  int Wait();
  const std::string& Output() const { return output_; }
  // When the program asked about the background and when the answers
  // went back; nothing if it did not ask.
  std::optional<std::chrono::steady_clock::time_point> Asked() const {
    return asked_;
  }
  // With traceWrites: every write() to the terminal so far.
  const Writes& WritesSoFar() const { return writes_; }

 private:
  bool ReadSome(std::chrono::steady_clock::time_point until);
  void Answer();
  // Lets the traced program run on from each stop that has come.
  void ServeTrace();

  int master_ = -1;
  pid_t pid_ = -1;
  bool exited_ = false;
  int exitStatus_ = 0;
  TerminalAnswers answers_;
  std::string output_;
  std::optional<std::chrono::steady_clock::time_point> asked_;
  std::vector<std::pair<std::chrono::milliseconds, std::string>> pending_;
  bool tracing_ = false;
  bool writeUnderWay_ = false;
  Writes writes_;
};

}  // namespace e2e
