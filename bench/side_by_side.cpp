// mirtz and pelmindo measured as a player meets them, side by side with two
// peers where they are installed (freesweep, and robots from bsdgames): each
// program runs in a pseudo-terminal of its own and is typed at and read as a
// terminal would, and the figures of every program come from the same run.
//
//   side_by_side --bin build-test/bin [--runs 5] [--peers /usr/games]
//                [--relay build-test/bin/delay_relay] [--play ./play]
//
// Every program gets the keys a terminal sends in the mode the program set:
// cursor keys as ESC O and the letter once it asked for application cursor
// keys (freesweep does), as ESC [ and the letter otherwise. The figures, in
// the order printed: the time from the start to the first screen (before
// any key) and to the board (the answers to its opening questions typed
// ahead) at 80 by 50 and 80 by 24, straight and behind a link of 20, 60 and
// 150 ms round trip (the delay relay), every program's start-ups
// interleaved in a shuffled order in each round; the bytes up to the board;
// ./play's time beside the program's own; the bytes, write() calls and
// processor time of a cursor key; the bytes of a key that changes nothing (for
// each program one it ignores); the wake-ups while waiting; the write() calls
// for 2000 keys typed at once; the bytes of a step that moves pieces; the bytes
// of a key that scrolls the view on a board whose rows differ (marks on every
// row); the bytes and wake-ups a second while mirtz waits after a lost game
// with its bombs blinking, in a terminal that shows blinking text steady
// (kitty) and in one that blinks it itself (xterm); whole games (mirtz and
// freesweep: 300 keys; pelmindo and robots: 200 steps played, the next game
// where one ends) in bytes and in seconds at 9600 baud; the processor time
// while mirtz places the bombs of the huge square at its top skill level; and
// the peak resident memory. Then each of our figures as a ratio to the peer's.
// The write() calls are the game's own count (/proc/PID/io), the processor time
// the scheduler's
// (/proc/PID/schedstat), so nothing traces the programs.
#include <signal.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "median.h"
#include "pty_program.h"
#include "terminal_answers.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using bench::Median;
using bench::ReadUntilQuiet;

const std::string kF1 = "\x1bOP", kF5 = "\x1b[15~", kF9 = "\x1b[20~",
                  kF10 = "\x1b[21~";

// The round trips of the link to the terminal that start-up is timed at.
constexpr std::array<int, 4> kRoundTrips{0, 20, 60, 150};

// One figure of one program; nothing when it was not measured.
using Figure = std::optional<double>;

struct Contender {
  std::string name;
  std::string path;
  // What brings it from its start to its picture, typed ahead at once.
  std::string typedAhead;
  // Output that says the picture is being drawn.
  std::string pictureMark;
  // Output that ends the first screen it shows, before any key: its first
  // question, or the board where it asks nothing.
  std::string firstMark;
  // A key it takes and ignores where it waits on its board.
  std::string nothingKey;
  bool ours = false;  // built here, and started by ./play too
};

// Where the benchmark finds its helpers.
struct Tools {
  std::string relay;  // the delay relay; empty: no slow links
  std::string play;   // ./play; empty: not timed
};

// A number from one of a process's /proc files: the value after `key`, or
// the first number of the file when key is empty.
std::optional<long long> ProcNumber(pid_t pid, const char* file,
                                    const std::string& key) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/" + file);
  std::string word;
  while (in >> word) {
    if (key.empty()) return std::stoll(word);
    if (word == key) {
      long long value = 0;
      if (in >> value) return value;
    }
  }
  return std::nullopt;
}

long long WriteCalls(const pty::Program& game) {
  return game.Pid() ? ProcNumber(*game.Pid(), "io", "syscw:").value_or(0) : 0;
}
long long CpuNanos(const pty::Program& game) {
  return game.Pid() ? ProcNumber(*game.Pid(), "schedstat", "").value_or(0) : 0;
}
long long WakeUps(const pty::Program& game) {
  return game.Pid()
             ? ProcNumber(*game.Pid(), "status", "voluntary_ctxt_switches:")
                   .value_or(0)
             : 0;
}

// A cursor key as the terminal sends it in the mode the program set last:
// application cursor keys (ESC [ ? 1 h) or normal ones (ESC [ ? 1 l, and
// at the start).
std::string Cursor(const pty::Program& game, char direction) {
  const std::string& output = game.Output();
  const size_t on = output.rfind("\x1b[?1h");
  const size_t off = output.rfind("\x1b[?1l");
  const bool application =
      on != std::string::npos && (off == std::string::npos || on > off);
  return std::string(application ? "\x1bO" : "\x1b[") + direction;
}

// Reads for `span`, whatever comes.
void ReadFor(pty::Program& game, std::chrono::milliseconds span) {
  const Clock::time_point end = Clock::now() + span;
  while (Clock::now() < end) {
    game.Pump(std::chrono::duration_cast<std::chrono::milliseconds>(
        std::max(end - Clock::now(), Clock::duration(1ms))));
  }
}

struct Cost {
  size_t bytes = 0;
  long long writes = 0;
  long long cpuNanos = 0;
  std::string output;
};

// Types keys and takes what the program sends for them.
Cost Press(pty::Program& game, const std::string& keys,
           std::chrono::milliseconds quiet = 60ms) {
  const long long writesBefore = WriteCalls(game);
  const long long cpuBefore = CpuNanos(game);
  const size_t before = game.Output().size();
  game.Type(keys);
  ReadUntilQuiet(game, quiet);
  Cost cost;
  cost.output = game.Output().substr(before);
  cost.bytes = cost.output.size();
  cost.writes = WriteCalls(game) - writesBefore;
  cost.cpuNanos = CpuNanos(game) - cpuBefore;
  return cost;
}

// The pieces drawn: how many of these characters stand outside the control
// sequences of the output and outside the line-drawing set (between a shift
// out and a shift in, where letters draw box lines).
int PiecesDrawn(const std::string& output, const std::string& pieces) {
  int count = 0;
  bool lineDrawing = false;
  for (size_t i = 0; i < output.size(); ++i) {
    if (output[i] == '\x0e' || output[i] == '\x0f') {
      lineDrawing = output[i] == '\x0e';
      continue;
    }
    if (output[i] == '\x1b') {
      ++i;
      if (i < output.size() &&
          (output[i] == '[' || output[i] == '(' || output[i] == ')')) {
        ++i;
        while (i < output.size() &&
               !(output[i] >= 0x40 && output[i] <= 0x7e && output[i] != '['))
          ++i;
      }
      continue;
    }
    if (!lineDrawing && pieces.find(output[i]) != std::string::npos) ++count;
  }
  return count;
}

// xterm (TERM=xterm-256color, and XTERM_VERSION as xterm sets it for its
// children) on a dark background, which answers the question about its
// background (AnswerAsATerminal), and no multiplexer, whatever the
// benchmark runs in. `environment` adds to that.
pty::Start StartOf(const Contender& program, int columns, int rows,
                   std::vector<std::string> environment = {}) {
  pty::Start start;
  start.program = program.path;
  start.columns = columns;
  start.rows = rows;
  start.environment = {
      "CONSOLE_BACKGROUND",      "COLORTERM", "COLORFGBG", "TMUX", "STY",
      "XTERM_VERSION=XTerm(379)"};
  start.environment.insert(start.environment.end(), environment.begin(),
                           environment.end());
  return start;
}

// The terminal answers its questions as a dark xterm on a screen of 60
// rows does: each run of questions ends with the device attributes
// request, and the answers go back as soon as it is in. `last` is set to
// the time of each piece of output but a request for the window to grow
// (sent once the answer about the screen's rows has come, and no part of
// the picture).
void AnswerAsATerminal(pty::Program& game, Clock::time_point* last = nullptr) {
  bench::AnswerAsATerminal(
      game,
      [](std::string_view asked) {
        std::string answer;
        if (asked.find("\x1bP$q q") != std::string_view::npos)
          answer += "\x1bP1$r2 q\x1b\\";
        if (asked.find("\x1b[19t") != std::string_view::npos)
          answer += "\x1b[9;60;200t";
        return answer;
      },
      [last](std::string_view chunk) {
        const bool windowRequest = chunk.starts_with("\x1b[8;") &&
                                   chunk.ends_with("t") && chunk.size() < 16;
        if (last != nullptr && !windowRequest) *last = Clock::now();
      });
}

// Answers the terminal's questions, types what leads to the picture and
// reads until `shown` is on the screen and the program has fallen quiet.
// False when `shown` did not come within 10 seconds.
bool ReachThePicture(pty::Program& game, std::string_view typed,
                     std::string_view shown) {
  AnswerAsATerminal(game);
  game.Type(typed);
  const bool reached = game.WaitFor(shown, 10s);
  ReadUntilQuiet(game, 200ms);
  return reached;
}

// Ends a program that has nothing more to give, and takes what it used.
std::optional<pty::Usage> Stop(pty::Program& game) {
  game.Signal(SIGTERM);
  game.WaitForEnd(5s);
  if (!game.Used()) {
    game.Signal(SIGKILL);
    game.WaitForEnd(5s);
  }
  return game.Used();
}

struct StartUpRun {
  double ms = 0;
  size_t bytes = 0;
  std::optional<double> peakMegabytes;
};

// What a start-up is timed to.
enum class Until {
  FirstScreen,  // the first screen, nothing typed
  Board,        // the board, the answers to its questions typed ahead
};

// From the start to the last byte of the first screen or of the board (the
// output after its mark, until it has been quiet for 50 ms): behind the
// delay relay when roundTrip is not 0, through ./play when `play` is.
std::optional<StartUpRun> StartUp(const Contender& program, int rows,
                                  int roundTrip, const Tools& tools,
                                  Until until, bool play = false) {
  pty::Start start = StartOf(program, 80, rows);
  if (play) {
    start.program = tools.play;
    start.arguments = {program.name};
  } else if (roundTrip > 0) {
    start.program = tools.relay;
    start.arguments = {std::to_string(roundTrip), program.path};
  }
  const Clock::time_point begin = Clock::now();
  pty::Program game(start);
  Clock::time_point last = begin;
  AnswerAsATerminal(game, &last);
  const bool board = until == Until::Board;
  if (board) game.Type(program.typedAhead);
  if (!game.WaitFor(board ? program.pictureMark : program.firstMark, 10s))
    return std::nullopt;
  ReadUntilQuiet(game, 50ms + std::chrono::milliseconds(roundTrip));
  StartUpRun run;
  run.ms = std::chrono::duration<double, std::milli>(last - begin).count();
  run.bytes = game.Output().size();
  const auto used = Stop(game);
  if (used && roundTrip == 0 && !play) {
    run.peakMegabytes = static_cast<double>(used->peakKilobytes) / 1024.0;
  }
  return run;
}

// The figures of one program by name; the names in the order first met
// by any program, for the table.
std::vector<std::string> figureOrder;
struct Figures {
  std::map<std::string, Figure> values;
  Figure& operator[](const std::string& name) {
    if (std::find(figureOrder.begin(), figureOrder.end(), name) ==
        figureOrder.end())
      figureOrder.push_back(name);
    return values[name];
  }
  bool Has(const std::string& name) const {
    const auto found = values.find(name);
    return found != values.end() && found->second.has_value();
  }
  double At(const std::string& name) const { return *values.at(name); }
};

std::string StartUpFigure(Until until, int rows, int roundTrip) {
  return std::string(until == Until::Board ? "to the board" : "first screen") +
         " 80x" + std::to_string(rows) + ", RTT " + std::to_string(roundTrip) +
         " ms";
}

// Every program's start-ups, round by round, each round in its own
// shuffled order, so that a program's figures and its peer's come from the
// same minutes of the machine: to the first screen (which needs no answer
// from anyone) and to the board (whose questions' answers, typed ahead,
// cross the link too: a program that asks before its board pays their way
// there, the peer that asks nothing does not).
void StartUps(const std::vector<Contender>& programs, int runs,
              const Tools& tools, std::map<std::string, Figures>& figures) {
  constexpr std::array<Until, 2> kUntil{Until::FirstScreen, Until::Board};
  for (const Contender& program : programs) {
    for (Until until : kUntil) {
      for (int roundTrip : kRoundTrips) {
        if (roundTrip > 0 && tools.relay.empty()) continue;
        for (int rows : {50, 24})
          figures[program.name][StartUpFigure(until, rows, roundTrip)];
      }
    }
    figures[program.name]["bytes up to the board 80x50"];
  }
  // A first ./play builds what is not built yet; that is not start-up.
  if (!tools.play.empty()) {
    for (const Contender& program : programs) {
      if (program.ours) StartUp(program, 50, 0, tools, Until::Board, true);
    }
  }
  std::map<std::string, std::map<std::string, std::vector<double>>> samples;
  std::mt19937 shuffle(12345);
  std::vector<size_t> order(programs.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  for (int run = 0; run < runs; ++run) {
    for (Until until : kUntil) {
      for (int roundTrip : kRoundTrips) {
        if (roundTrip > 0 && tools.relay.empty()) continue;
        for (int rows : {50, 24}) {
          std::shuffle(order.begin(), order.end(), shuffle);
          // Without a link a start-up takes a few milliseconds, within the
          // machine's swings: five samples each, in turn.
          const int samplesEach = roundTrip == 0 ? 5 : 1;
          for (int sample = 0;
               sample < samplesEach * static_cast<int>(order.size());
               ++sample) {
            const size_t index = order[sample % order.size()];
            const Contender& program = programs[index];
            const auto result = StartUp(program, rows, roundTrip, tools, until);
            if (!result) continue;
            auto& mine = samples[program.name];
            mine[StartUpFigure(until, rows, roundTrip)].push_back(result->ms);
            if (until != Until::Board || roundTrip != 0 || rows != 50 ||
                sample >= static_cast<int>(order.size()))
              continue;
            mine["bytes up to the board 80x50"].push_back(
                static_cast<double>(result->bytes));
            if (result->peakMegabytes) {
              mine["peak RSS at start-up, MB"].push_back(
                  *result->peakMegabytes);
            }
            // ./play beside the program itself, in the same round.
            if (!tools.play.empty() && program.ours) {
              if (const auto played =
                      StartUp(program, rows, 0, tools, Until::Board, true)) {
                mine["./play minus the program, ms"].push_back(played->ms -
                                                               result->ms);
              }
            }
          }
        }
      }
    }
  }
  for (const auto& [name, byFigure] : samples) {
    for (const auto& [figure, values] : byFigure) {
      figures[name][figure] = Median(values);
    }
  }
}

// Cursor keys one at a time: the bytes (median), write() calls (most) and
// processor time (median) of one; then keys that change nothing; then 2000
// cursor keys at once.
void CursorKeys(pty::Program& game, const Contender& program,
                Figures& figures) {
  std::map<std::string, std::vector<double>> bytes;
  std::vector<double> cpu;
  long long mostWrites = 0;
  const std::vector<std::pair<std::string, char>> keys{
      {"Right", 'C'}, {"Right", 'C'}, {"Down", 'B'}, {"Down", 'B'},
      {"Left", 'D'},  {"Left", 'D'},  {"Up", 'A'},   {"Up", 'A'}};
  for (int round = 0; round < 4; ++round) {
    for (const auto& [name, direction] : keys) {
      const Cost cost = Press(game, Cursor(game, direction));
      bytes[name].push_back(static_cast<double>(cost.bytes));
      cpu.push_back(static_cast<double>(cost.cpuNanos) / 1000.0);
      mostWrites = std::max(mostWrites, cost.writes);
    }
  }
  for (const auto& [name, values] : bytes) {
    figures["bytes of " + name] = Median(values);
  }
  figures["writes per cursor key, most"] = static_cast<double>(mostWrites);
  figures["CPU per cursor key, us (median)"] = Median(cpu);
  Cost nothing;
  for (int i = 0; i < 10; ++i) {
    const Cost cost = Press(game, program.nothingKey);
    nothing.bytes += cost.bytes;
    nothing.writes += cost.writes;
  }
  figures["bytes of a key that changes nothing"] =
      static_cast<double>(nothing.bytes) / 10;
  // While the program waits: its wake-ups over two seconds.
  ReadUntilQuiet(game, 300ms);
  const long long wakesBefore = WakeUps(game);
  game.Pump(2000ms);
  figures["wake-ups while waiting, per s"] =
      static_cast<double>(WakeUps(game) - wakesBefore) / 2;
  // Right and Left in turn, every one a change, and the last two both
  // Right, so the cursor ends a cell on: at least that picture is sent.
  const std::string right = Cursor(game, 'C'), left = Cursor(game, 'D');
  std::string ahead;
  for (int i = 0; i < 999; ++i) ahead += right + left;
  ahead += right + right;
  const Cost typed = Press(game, ahead, 500ms);
  figures["writes for 2000 keys typed at once"] =
      static_cast<double>(typed.writes);
}

// Steps that move pieces: the bytes of all steps over the pieces they drew.
void Steps(pty::Program& game, const std::vector<std::string>& steps,
           const std::string& pieces, const std::string& figure,
           Figures& figures) {
  size_t bytes = 0;
  int drawn = 0;
  long long mostWrites = 0;
  for (int round = 0; round < 3; ++round) {
    for (const std::string& step : steps) {
      const Cost cost = Press(game, step);
      const int count = PiecesDrawn(cost.output, pieces);
      if (count == 0) continue;  // nothing moved (blocked, or the end)
      bytes += cost.bytes;
      drawn += count;
      mostWrites = std::max(mostWrites, cost.writes);
    }
  }
  if (drawn > 0) {
    figures[figure] = static_cast<double>(bytes) / drawn;
    figures["writes per step, most"] = static_cast<double>(mostWrites);
  }
}

// A board's view scrolled over rows that differ: going down 40 rows with a
// mark on every row, in one of two columns in turn, then up again; the
// 21st to 30th keys up each scroll the view by a row in mirtz (freesweep
// scrolls as it does).
void ScrollOverMarkedRows(pty::Program& game, const std::string& markKey,
                          Figures& figures) {
  for (int row = 0; row < 40; ++row) {
    Press(game, markKey, 30ms);
    Press(game, Cursor(game, row % 2 ? 'D' : 'C'), 30ms);
    Press(game, Cursor(game, 'B'), 30ms);
  }
  ReadUntilQuiet(game, 200ms);
  std::vector<double> up;
  for (int i = 0; i < 40; ++i) {
    up.push_back(static_cast<double>(Press(game, Cursor(game, 'A')).bytes));
  }
  // Up from the 40th row: the keys that follow the first 20 scroll, and
  // the view reaches the top only near the end.
  const std::vector<double> last(up.begin() + 20, up.begin() + 30);
  figures["bytes of an Up that scrolls over marked rows, median of 10"] =
      Median(last);
  figures["bytes of an Up that scrolls over marked rows, most"] =
      *std::max_element(last.begin(), last.end());
}

// Keys of a whole game, sent one at a time as a player types them: the
// bytes from the start to the last key's answer, and what those take on a
// link of 9600 baud (ten bits a byte).
void WholeGame(pty::Program& game, const std::vector<std::string>& keys,
               const std::string& figure, Figures& figures) {
  for (const std::string& key : keys) Press(game, key, 30ms);
  ReadUntilQuiet(game, 200ms);
  const double bytes = static_cast<double>(game.Output().size());
  figures["bytes of " + figure + ", KB"] = bytes / 1024.0;
  figures["seconds of " + figure + " at 9600 baud"] = bytes * 10 / 9600;
}

// 200 steps played as a player plays them, in one program's bytes: from
// the start to the answer of the 200th step that moved the player (a step
// the game refuses, into a wall or a robot, is none), and where a game ends
// before that, the next game and its picture, as the player plays on.
struct Played {
  size_t bytes = 0;
  int steps = 0;
  int games = 0;
};

void Record(const Played& played, Figures& figures) {
  const double bytes = static_cast<double>(played.bytes);
  figures["bytes of 200 steps played, KB"] = bytes / 1024.0;
  figures["seconds of 200 steps played at 9600 baud"] = bytes * 10 / 9600;
  figures["games those steps took"] = played.games;
}

// The keys of a 300-key board game: cursor keys around the board and a
// reveal after every few.
std::vector<std::string> BoardGameKeys(const pty::Program& game,
                                       const std::string& reveal) {
  std::vector<std::string> keys;
  const std::string pattern = "CCCBDDBCCADB";
  for (size_t i = 0; keys.size() < 300; ++i) {
    keys.push_back(Cursor(game, pattern[i % pattern.size()]));
    if (i % 4 == 3) keys.push_back(reveal);
  }
  keys.resize(300);
  return keys;
}

// mirtz waits after a lost game (or a won one: every bomb blinks either
// way): the bytes and wake-ups a second, in a terminal that shows blinking
// text steady and in one that blinks it itself.
void IdleAfterTheEnd(const Contender& program, const std::string& size,
                     bool topLevel, const std::string& board,
                     Figures& figures) {
  for (const auto& [terminal, environment] :
       {std::pair<std::string, std::vector<std::string>>{
            "kitty", {"TERM=xterm-kitty", "XTERM_VERSION"}},
        {"xterm", {}}}) {
    pty::Program game(StartOf(program, 80, 50, environment));
    if (!ReachThePicture(game, "1\r" + size + "\r", "press f10 to quit"))
      return;
    if (topLevel) {
      for (int i = 0; i < 5; ++i) Press(game, kF5, 100ms);
    }
    game.Mark();
    game.Type(kF1);
    game.WaitFor("please wait", 5s);
    ReadUntilQuiet(game, 3000ms);
    game.Mark();
    // Back and forth over the rows, a reveal at each cell, so every cell of
    // the small square (14 wide) is reached and a bomb surely is.
    const std::string pattern =
        std::string(15, 'C') + "B" + std::string(15, 'D') + "B";
    bool over = false;
    for (size_t i = 0; i < 2000 && !over; ++i) {
      Press(game, " ", 20ms);
      Press(game, Cursor(game, pattern[i % pattern.size()]), 20ms);
      over = game.WaitFor("game over", 0ms);
    }
    if (!over) return;
    ReadFor(game, 600ms);
    const size_t bytesBefore = game.Output().size();
    const long long wakesBefore = WakeUps(game);
    ReadFor(game, 3000ms);
    const std::string where = board + ", " + terminal;
    figures["idle after the end, " + where + ", B/s"] =
        static_cast<double>(game.Output().size() - bytesBefore) / 3;
    figures["wake-ups after the end, " + where + ", per s"] =
        static_cast<double>(WakeUps(game) - wakesBefore) / 3;
    Stop(game);
  }
}

// mirtz: the small square for keys, the huge square at 80 by 24 for the
// view's scroll, both after a lost game, a whole game, and the huge square
// at "eliteonly" for the placement.
void Mirtz(const Contender& program, Figures& figures) {
  std::vector<double> peaks;
  {
    pty::Program game(StartOf(program, 80, 50));
    ReachThePicture(game, program.typedAhead, "press f10 to quit");
    Press(game, kF1, 1500ms);  // a new game: the bombs placed
    CursorKeys(game, program, figures);
    Press(game, kF10 + "y", 500ms);
    game.WaitForEnd(5s);
    if (game.Used()) peaks.push_back(game.Used()->peakKilobytes / 1024.0);
  }
  {
    pty::Program game(StartOf(program, 80, 24));
    ReachThePicture(game, "1\r4\r", "press f10 to quit");
    Press(game, kF1, 3000ms);  // the huge square's bombs at "medium"
    ScrollOverMarkedRows(game, "/", figures);
    if (const auto used = Stop(game))
      peaks.push_back(used->peakKilobytes / 1024.0);
  }
  IdleAfterTheEnd(program, "1", false, "small board", figures);
  IdleAfterTheEnd(program, "4", true, "huge board at the top level", figures);
  {
    pty::Program game(StartOf(program, 80, 50));
    ReachThePicture(game, program.typedAhead, "press f10 to quit");
    Press(game, kF1, 1500ms);
    WholeGame(game, BoardGameKeys(game, " "), "a 300-key game", figures);
    Stop(game);
  }
  {
    pty::Program game(StartOf(program, 80, 50));
    ReachThePicture(game, "1\r4\r", "press f10 to quit");
    for (int i = 0; i < 5; ++i) Press(game, kF5, 100ms);
    game.Mark();
    const long long before = CpuNanos(game);
    const long long wakesBefore = WakeUps(game);
    const Clock::time_point start = Clock::now();
    game.Type(kF1);
    if (game.WaitFor("please wait", 5s)) {
      // Placing sends nothing; the end of the wait message is the next
      // output.
      ReadUntilQuiet(game, 100ms);
      game.Mark();
      const size_t waited = game.Output().size();
      while (game.Output().size() == waited && Clock::now() - start < 30s) {
        game.Pump(100ms);
      }
      figures["CPU while placing at eliteonly, s"] =
          static_cast<double>(CpuNanos(game) - before) / 1e9;
      const double wall =
          std::chrono::duration<double>(Clock::now() - start).count();
      figures["wall time of that placement, s"] = wall;
      figures["wake-ups while placing, per s"] =
          static_cast<double>(WakeUps(game) - wakesBefore) / wall;
    }
    if (const auto used = Stop(game))
      peaks.push_back(used->peakKilobytes / 1024.0);
  }
  if (!peaks.empty()) {
    figures["peak RSS over play, MB"] =
        *std::max_element(peaks.begin(), peaks.end());
  }
}

// pelmindo: steps along the streets at the first skill level and at level
// 11, with cursor keys' costs on the way; then 200 steps played.
void Pelmindo(const Contender& program, Figures& figures) {
  {
    pty::Program game(StartOf(program, 80, 50));
    ReachThePicture(game, program.typedAhead, "hit f10 to quit game");
    Press(game, kF1, 1000ms);
    const std::vector<std::string> steps{Cursor(game, 'C'), Cursor(game, 'C'),
                                         Cursor(game, 'C'), Cursor(game, 'D'),
                                         Cursor(game, 'D'), Cursor(game, 'D')};
    Steps(game, steps, "kt", "bytes per moved piece", figures);
    Press(game, program.nothingKey);
    const Cost nothing = Press(game, program.nothingKey);
    figures["bytes of a key that changes nothing"] =
        static_cast<double>(nothing.bytes);
    // Level 11, the most kops: F9 ends the chase, F5 goes up to it.
    Press(game, kF9 + "y", 300ms);
    for (int i = 0; i < 13; ++i) {
      game.Mark();
      Press(game, kF5, 100ms);
      if (game.Output().find("(11)", game.Output().size() > 400
                                         ? game.Output().size() - 400
                                         : 0) != std::string::npos)
        break;
    }
    Press(game, kF1, 1000ms);
    Figures top;
    Steps(game, steps, "kt", "bytes per moved piece", top);
    if (top.Has("bytes per moved piece")) {
      figures["bytes per moved piece, level 11"] =
          top.At("bytes per moved piece");
    }
    Press(game, kF10 + "y", 500ms);
    game.WaitForEnd(5s);
    if (game.Used()) {
      figures["peak RSS over play, MB"] = game.Used()->peakKilobytes / 1024.0;
    }
  }
  {
    // Around the start corner and back; after a capture F1 starts the next
    // chase on the same screen.
    pty::Program game(StartOf(program, 80, 50));
    ReachThePicture(game, program.typedAhead, "hit f10 to quit game");
    Press(game, kF1, 1000ms);
    Played played{0, 0, 1};
    const std::string pattern = "CCCCCCBBBBBBDDDDDDAAAAAA";
    for (size_t i = 0; played.steps < 200 && i < 4000; ++i) {
      const Cost step =
          Press(game, Cursor(game, pattern[i % pattern.size()]), 30ms);
      if (PiecesDrawn(step.output, "t") > 0) ++played.steps;
      if (played.steps < 200 &&
          step.output.find("game over") != std::string::npos) {
        Press(game, kF1, 1000ms);
        ++played.games;
      }
    }
    ReadUntilQuiet(game, 200ms);
    played.bytes = game.Output().size();
    Record(played, figures);
    Stop(game);
  }
}

// freesweep: its questions answered (the defaults, not saved), a board of
// 10 by 10 for keys and one of 100 rows for the view's scroll; then a
// whole game.
void Freesweep(const Contender& program, Figures& figures) {
  std::vector<double> peaks;
  {
    pty::Program game(StartOf(program, 80, 50));
    ReachThePicture(game, program.typedAhead, program.pictureMark);
    CursorKeys(game, program, figures);
    if (const auto used = Stop(game))
      peaks.push_back(used->peakKilobytes / 1024.0);
  }
  {
    pty::Program game(StartOf(program, 80, 24));
    ReachThePicture(game, "100\r10\r\r\r\r\r\rn", program.pictureMark);
    ScrollOverMarkedRows(game, "f", figures);
    if (const auto used = Stop(game))
      peaks.push_back(used->peakKilobytes / 1024.0);
  }
  {
    pty::Program game(StartOf(program, 80, 50));
    ReachThePicture(game, program.typedAhead, program.pictureMark);
    WholeGame(game, BoardGameKeys(game, " "), "a 300-key game", figures);
    Stop(game);
  }
  if (!peaks.empty()) {
    figures["peak RSS over play, MB"] =
        *std::max_element(peaks.begin(), peaks.end());
  }
}

// robots: steps left and right; each moves every robot. Then a whole game
// of 200 steps.
void Robots(const Contender& program, Figures& figures) {
  {
    pty::Program game(StartOf(program, 80, 24));
    ReachThePicture(game, "", program.pictureMark);
    Steps(game, {"h", "l", "h", "l"}, "+@*", "bytes per moved piece", figures);
    Press(game, program.nothingKey);
    const Cost nothing = Press(game, program.nothingKey);
    figures["bytes of a key that changes nothing"] =
        static_cast<double>(nothing.bytes);
    if (const auto used = Stop(game)) {
      figures["peak RSS over play, MB"] = used->peakKilobytes / 1024.0;
    }
  }
  {
    // robots refuses a step into danger with a bell: a player then
    // teleports, which is a step too. A capture ends the program, so the
    // next game is the program again, with its first picture.
    Played played;
    const std::string pattern = "hhhllljjjkkk";
    size_t next = 0;
    while (played.steps < 200 && played.games < 100) {
      pty::Program game(StartOf(program, 80, 24));
      ++played.games;
      ReachThePicture(game, "", program.pictureMark);
      std::string teleport;
      for (int tries = 0; played.steps < 200 && game.Pid() && tries < 4000;
           ++tries) {
        const std::string key =
            teleport.empty() ? std::string(1, pattern[next++ % pattern.size()])
                             : teleport;
        const Cost step = Press(game, key, 30ms);
        teleport = step.output == "\a" ? "t" : "";
        if (PiecesDrawn(step.output, "@") > 0) ++played.steps;
      }
      ReadUntilQuiet(game, 200ms);
      played.bytes += game.Output().size();
      Stop(game);
    }
    Record(played, figures);
  }
}

bool Runnable(const std::string& path) {
  struct stat file {};
  return stat(path.c_str(), &file) == 0 && (file.st_mode & S_IXUSR);
}

std::string Show(const Figure& figure) {
  if (!figure) return "-";
  char text[32];
  const double value = *figure;
  std::snprintf(text, sizeof text,
                value == std::floor(value) && std::abs(value) < 1e9 ? "%.0f"
                : std::abs(value) < 1                               ? "%.3f"
                : std::abs(value) < 100                             ? "%.2f"
                                                                    : "%.1f",
                value);
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  std::string binDir;
  std::string peerDir = "/usr/games";
  Tools tools;
  bool relayGiven = false;
  int runs = 5;
  std::vector<std::string> only;  // the programs to measure; empty: all
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--bin") == 0) binDir = argv[i + 1];
    if (std::strcmp(argv[i], "--runs") == 0) runs = std::atoi(argv[i + 1]);
    if (std::strcmp(argv[i], "--peers") == 0) peerDir = argv[i + 1];
    if (std::strcmp(argv[i], "--play") == 0) tools.play = argv[i + 1];
    if (std::strcmp(argv[i], "--only") == 0) only.push_back(argv[i + 1]);
    if (std::strcmp(argv[i], "--relay") == 0) {
      tools.relay = argv[i + 1];
      relayGiven = true;
    }
  }
  if (binDir.empty() || runs < 1) {
    std::fprintf(stderr,
                 "usage: side_by_side --bin DIR [--runs N] [--peers DIR] "
                 "[--relay PATH] [--play PATH] [--only NAME]...\n");
    return 2;
  }
  if (!relayGiven) tools.relay = binDir + "/delay_relay";
  if (!Runnable(tools.relay)) {
    std::printf("no delay relay at %s: start-up only without a link\n",
                tools.relay.c_str());
    tools.relay.clear();
  }
  const std::string picture = "\x1b[?1049h";
  struct Entry {
    Contender program;
    std::function<void(const Contender&, Figures&)> measure;
  };
  std::vector<Entry> entries{
      {{"mirtz", binDir + "/mirtz", "1\r1\r", picture, "choose now ==> ", "x",
        true},
       Mirtz},
      {{"pelmindo", binDir + "/pelmindo", "n", picture, "(y/n): ", "x", true},
       Pelmindo},
      // freesweep beeps and says "Bad Input." at a key it does not know;
      // z it takes and ignores.
      {{"freesweep", peerDir + "/freesweep", "\r\r\r\r\r\r\rn", "FreeSweep",
        "Enter the grid height", "z"},
       Freesweep},
      // robots asks nothing: its first screen is its board. It beeps at
      // every key it does not know: that bell is all.
      {{"robots", peerDir + "/robots", "", "Score", "Score", "%"}, Robots},
  };
  std::vector<std::string> names;
  std::vector<Contender> present;
  std::map<std::string, Figures> results;
  std::erase_if(entries, [&only](const Entry& entry) {
    return !only.empty() && std::find(only.begin(), only.end(),
                                      entry.program.name) == only.end();
  });
  for (const Entry& entry : entries) {
    if (!Runnable(entry.program.path)) {
      std::printf("%s: not installed (%s), left out\n",
                  entry.program.name.c_str(), entry.program.path.c_str());
      continue;
    }
    names.push_back(entry.program.name);
    present.push_back(entry.program);
  }
  std::printf("measuring the start-ups, interleaved ...\n");
  std::fflush(stdout);
  StartUps(present, runs, tools, results);
  for (const Entry& entry : entries) {
    if (!Runnable(entry.program.path)) continue;
    std::printf("measuring %s ...\n", entry.program.name.c_str());
    std::fflush(stdout);
    entry.measure(entry.program, results[entry.program.name]);
  }
  std::printf("\n%-62s", "figure");
  for (const std::string& name : names) std::printf(" %10s", name.c_str());
  std::printf("   ratios (ours / peer)\n");
  // Each game of ours against the peer of its kind: mirtz against
  // freesweep, pelmindo against robots.
  const std::vector<std::pair<std::string, std::string>> peerOf{
      {"mirtz", "freesweep"}, {"pelmindo", "robots"}};
  for (const std::string& row : figureOrder) {
    std::printf("%-62s", row.c_str());
    for (const std::string& name : names) {
      std::printf(" %10s", results[name].Has(row)
                               ? Show(results[name].At(row)).c_str()
                               : "-");
    }
    std::string ratios;
    for (const auto& [ours, peer] : peerOf) {
      if (!results[ours].Has(row) || !results[peer].Has(row) ||
          results[peer].At(row) == 0)
        continue;
      char text[64];
      std::snprintf(text, sizeof text, "  %s/%s %.2f", ours.c_str(),
                    peer.c_str(),
                    results[ours].At(row) / results[peer].At(row));
      ratios += text;
    }
    std::printf("%s\n", ratios.c_str());
  }
  return 0;
}
