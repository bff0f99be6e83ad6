/*
 * Plays the terminal's side of a pseudo-terminal for a program under test. Output gathers in the
 * program's harness, and the whole of it is searched for the questions a terminal is asked.
 * Answers go out only while a test reads through ReadUntil, ReadFor or TypeTaken, which all pump
 * in short steps with a look for questions before and after. ReadToEnd and Wait go straight to the
 * harness and answer nothing, so a program still waiting for an answer needs one of the other
 * three first.
 */
#include "fake_terminal.h"

#include "tmux_session.h"

namespace e2e {

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

const std::string kBackgroundQuestion = "\x1b]11;?\a";
const std::string kAttributesQuestion = "\x1b[c";

pty::Start StartOf(const std::vector<std::string>& program, int columns,
                   int rows, const std::map<std::string, std::string>& env,
                   bool traceWrites) {
  pty::Start start;
  start.program = TmuxSession::ProgramPath(program.at(0));
  start.arguments.assign(program.begin() + 1, program.end());
  for (const auto& [name, value] : env) {
    // A bare name asks for the variable's removal: TERM with an empty value is passed as "TERM",
    // with "xterm" as "TERM=xterm".
    start.environment.push_back(value.empty() ? name : name + "=" + value);
  }
  start.columns = columns;
  start.rows = rows;
  start.traceWrites = traceWrites;
  return start;
}

}  // namespace

FakeTerminal::FakeTerminal(const std::vector<std::string>& program, int columns,
                           int rows,
                           const std::map<std::string, std::string>& env,
                           TerminalAnswers answers, bool traceWrites)
    : program_(StartOf(program, columns, rows, env, traceWrites)),
      answers_(std::move(answers)) {}

FakeTerminal::~FakeTerminal() = default;

// The answers go back once the whole question is in and each piece's delay
// passed.
void FakeTerminal::Answer() {
  // The output keeps old questions, so without the flag each call would find this one and answer
  // it again.
  if (!screenAsked_ && Output().find("\x1b[19t\x1b[c") != std::string::npos) {
    screenAsked_ = true;
    std::string answer;
    if (answers_.screenRows) {
      answer = "\x1b[9;" + std::to_string(*answers_.screenRows) + ";200t";
    }
    // Asked with the background question, the device attributes come once,
    // with or after the background's answers.
    if (Output().find(kBackgroundQuestion) == std::string::npos) {
      answer += "\x1b[?62;22c";
    }
    program_.Type(answer);
  }
  const size_t question = Output().find(kBackgroundQuestion);
  // The search starts at the background question, so an attributes request sent before it does not
  // count.
  if (!asked_ && question != std::string::npos &&
      Output().find(kAttributesQuestion, question) != std::string::npos) {
    asked_ = Clock::now();
    pending_ = answers_.pieces;
    if (pending_.empty()) {
      std::string answer;
      if (answers_.background) {
        answer += "\x1b]11;" + *answers_.background + "\x1b\\";
      }
      if (answers_.deviceAttributes) answer += "\x1b[?62;22c";
      if (!answer.empty()) pending_.push_back({answers_.delay, answer});
    }
  }
  // Each delay runs from the question, not from the piece before: pieces of 10 and 30 ms leave 10
  // and 30 ms after it, not 40. They leave in list order, so an early piece behind a later one
  // waits.
  while (!pending_.empty() &&
         Clock::now() >= *asked_ + pending_.front().first) {
    program_.Type(pending_.front().second);
    pending_.erase(pending_.begin());
  }
}

void FakeTerminal::ReadSome(std::chrono::milliseconds wait) {
  Answer();
  // While a piece is held back, short waits keep it from leaving much after its time. The caller's
  // remaining time may have dropped below zero by now, hence the floor of 0.
  if (!pending_.empty()) wait = std::min(wait, 5ms);
  program_.Pump(std::max(wait, 0ms));
  Answer();
}

bool FakeTerminal::ReadUntil(const std::string& needle,
                             std::chrono::milliseconds limit, size_t from) {
  const auto end = Clock::now() + limit;
  while (Output().find(needle, from) == std::string::npos) {
    if (!program_.Pid()) {
      program_.WaitForEnd(0ms);  // what it wrote last
      return Output().find(needle, from) != std::string::npos;
    }
    // The text is looked for before the time, so a limit of 0 still finds what is already there.
    if (Clock::now() >= end) return false;
    ReadSome(std::min(std::chrono::duration_cast<std::chrono::milliseconds>(
                          end - Clock::now()),
                      20ms));
  }
  return true;
}

void FakeTerminal::ReadFor(std::chrono::milliseconds duration) {
  const auto end = Clock::now() + duration;
  while (Clock::now() < end) {
    ReadSome(std::chrono::duration_cast<std::chrono::milliseconds>(
        end - Clock::now()));
  }
}

void FakeTerminal::ReadToEnd() { program_.WaitForEnd(5s); }

void FakeTerminal::Resize(int columns, int rows) {
  program_.Resize(columns, rows);  // the program gets SIGWINCH
}

void FakeTerminal::Type(const std::string& keys) { program_.Type(keys); }

bool FakeTerminal::TypeTaken(const std::string& keys,
                             std::chrono::milliseconds limit) {
  const std::optional<pid_t> pid = program_.Pid();
  // Counted before typing, or bytes the program takes at once would be missed: from 40, three keys
  // are taken at 43.
  const std::optional<uint64_t> before =
      pid ? pty::BytesRead(*pid) : std::nullopt;
  if (!before) return false;
  Type(keys);
  const auto end = Clock::now() + limit;
  for (;;) {
    const std::optional<uint64_t> read =
        program_.Pid() ? pty::BytesRead(*pid) : std::nullopt;
    if (!read) return false;
    if (*read >= *before + keys.size()) return true;
    if (Clock::now() >= end) return false;
    ReadSome(5ms);
  }
}

int FakeTerminal::Wait() {
  const std::optional<pty::Ending> ending = program_.WaitForEnd(60s);
  if (!ending) return -1;
  // A signal's number is raised by 128, as shells do, so signal 9 gives 137; -1 means no end
  // within 60 seconds.
  return ending->signalled ? 128 + ending->code : ending->code;
}

}  // namespace e2e
