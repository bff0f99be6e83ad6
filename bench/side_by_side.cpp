// mirtz and pelmindo measured as a player meets them, side by side with two
// peers where they are installed (freesweep, and robots from bsdgames): each
// program runs in a pseudo-terminal of its own and is typed at and read as a
// terminal would, and the figures of every program come from the same run.
//
//   side_by_side --bin build-test/bin [--runs 5] [--peers /usr/games]
//
// For each program it prints the time from its start to its first picture
// (the answers to its opening questions typed ahead) in windows of 80 by 50
// and 80 by 24, the bytes and write() calls of a cursor key, of a key that
// changes nothing and of a step that moves pieces, the bytes of a key that
// scrolls the view, the write() calls for 2000 cursor keys typed at once, the
// wake-ups while it waits for a key, its processor time while mirtz places
// the bombs of the huge square at its top skill level, and its peak resident
// memory; then each of our figures as a ratio to the peer's. The write()
// calls are the game's own count (/proc/PID/io), the processor time the
// scheduler's (/proc/PID/schedstat), so nothing traces the programs.
#include <signal.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "pty_program.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

const std::string kRight = "\x1b[C", kLeft = "\x1b[D", kUp = "\x1b[A",
                  kDown = "\x1b[B", kF1 = "\x1bOP", kF5 = "\x1b[15~",
                  kF10 = "\x1b[21~";

// One figure of one program; nothing when it was not measured.
using Figure = std::optional<double>;

struct Contender {
  std::string name;
  std::string path;
  // What brings it from its start to its picture, typed ahead at once.
  std::string typedAhead;
  // Output that says the picture is being drawn.
  std::string pictureMark;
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

// Reads until the program has written nothing for `quiet`.
void ReadUntilQuiet(pty::Program& game, std::chrono::milliseconds quiet) {
  while (game.Pump(quiet)) {
  }
}

struct Cost {
  size_t bytes = 0;
  long long writes = 0;
  std::string output;
};

// Types keys and takes what the program sends for them.
Cost Press(pty::Program& game, const std::string& keys,
           std::chrono::milliseconds quiet = 60ms) {
  const long long writesBefore = WriteCalls(game);
  const size_t before = game.Output().size();
  game.Type(keys);
  ReadUntilQuiet(game, quiet);
  Cost cost;
  cost.output = game.Output().substr(before);
  cost.bytes = cost.output.size();
  cost.writes = WriteCalls(game) - writesBefore;
  return cost;
}

// The pieces drawn: how many of these characters stand outside the control
// sequences of the output.
int PiecesDrawn(const std::string& output, const std::string& pieces) {
  int count = 0;
  for (size_t i = 0; i < output.size(); ++i) {
    if (output[i] == '\x1b') {
      ++i;
      if (i < output.size() && (output[i] == '[' || output[i] == '(')) {
        ++i;
        while (i < output.size() &&
               !(output[i] >= 0x40 && output[i] <= 0x7e && output[i] != '['))
          ++i;
      }
      continue;
    }
    if (pieces.find(output[i]) != std::string::npos) ++count;
  }
  return count;
}

double Median(std::vector<double> values) {
  if (values.empty()) return NAN;
  std::sort(values.begin(), values.end());
  const size_t middle = values.size() / 2;
  return values.size() % 2 ? values[middle]
                           : (values[middle - 1] + values[middle]) / 2;
}

pty::Start StartOf(const Contender& program, int columns, int rows) {
  pty::Start start;
  start.program = program.path;
  start.columns = columns;
  start.rows = rows;
  // A plain xterm-256color on a dark background, which answers the
  // question about its background (Answering).
  start.environment = {"CONSOLE_BACKGROUND", "COLORTERM", "COLORFGBG"};
  return start;
}

// The terminal answers its questions as a dark xterm on a screen of 60
// rows does: each run of questions ends with the device attributes
// request, and the answers go back as soon as it is in. `last` is set to
// the time of each piece of output.
void AnswerAsATerminal(pty::Program& game, Clock::time_point* last = nullptr) {
  auto scanned = std::make_shared<size_t>(0);
  game.OnOutput([&game, last, scanned](std::string_view) {
    if (last != nullptr) *last = Clock::now();
    const std::string& output = game.Output();
    for (;;) {
      const size_t request = output.find("\x1b[c", *scanned);
      if (request == std::string::npos) return;
      const std::string_view asked(output.data() + *scanned,
                                   request - *scanned);
      std::string answer;
      if (asked.find("\x1b]11;?") != std::string_view::npos)
        answer += "\x1b]11;rgb:0000/0000/0000\x1b\\";
      if (asked.find("\x1bP$q q") != std::string_view::npos)
        answer += "\x1bP1$r2 q\x1b\\";
      if (asked.find("\x1b[19t") != std::string_view::npos)
        answer += "\x1b[9;60;200t";
      answer += "\x1b[?62;22c";
      *scanned = request + 3;
      game.Type(answer);
    }
  });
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

// Milliseconds from the start to the last byte of the first picture (the
// output after its mark, until it has been quiet for 50 ms).
Figure StartUp(const Contender& program, int columns, int rows,
               std::vector<double>& peaks) {
  const Clock::time_point start = Clock::now();
  pty::Program game(StartOf(program, columns, rows));
  Clock::time_point last = start;
  AnswerAsATerminal(game, &last);
  game.Type(program.typedAhead);
  if (!game.WaitFor(program.pictureMark, 10s)) return std::nullopt;
  ReadUntilQuiet(game, 50ms);
  const double ms =
      std::chrono::duration<double, std::milli>(last - start).count();
  if (const auto used = Stop(game)) {
    peaks.push_back(static_cast<double>(used->peakKilobytes) / 1024.0);
  }
  return ms;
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

void StartUps(const Contender& program, int runs, Figures& figures) {
  std::vector<double> peaks;
  for (const auto& [name, rows] :
       {std::pair<const char*, int>{"start-up 80x50, ms", 50},
        {"start-up 80x24, ms", 24}}) {
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
      if (const Figure ms = StartUp(program, 80, rows, peaks)) {
        times.push_back(*ms);
      }
    }
    if (!times.empty()) figures[name] = Median(times);
  }
  if (!peaks.empty()) figures["peak RSS at start-up, MB"] = Median(peaks);
}

// Cursor keys one at a time: the bytes (median) and write() calls (most)
// of one; then keys that change nothing; then 2000 cursor keys at once.
void CursorKeys(pty::Program& game, const std::string& nothingKey,
                Figures& figures) {
  std::map<std::string, std::vector<double>> bytes;
  long long mostWrites = 0;
  const std::vector<std::pair<std::string, std::string>> keys{
      {"Right", kRight}, {"Right", kRight}, {"Down", kDown}, {"Down", kDown},
      {"Left", kLeft},   {"Left", kLeft},   {"Up", kUp},     {"Up", kUp}};
  for (int round = 0; round < 4; ++round) {
    for (const auto& [name, key] : keys) {
      const Cost cost = Press(game, key);
      bytes[name].push_back(static_cast<double>(cost.bytes));
      mostWrites = std::max(mostWrites, cost.writes);
    }
  }
  for (const auto& [name, values] : bytes) {
    figures["bytes of " + name] = Median(values);
  }
  figures["writes per cursor key, most"] = static_cast<double>(mostWrites);
  Cost nothing;
  for (int i = 0; i < 10; ++i) {
    const Cost cost = Press(game, nothingKey);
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
  std::string ahead;
  for (int i = 0; i < 999; ++i) ahead += kRight + kLeft;
  ahead += kRight + kRight;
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

// mirtz: the small square for keys, the huge square at 80 by 24 for the
// view's scroll, and the huge square at "eliteonly" for the placement.
void Mirtz(const Contender& program, int runs, Figures& figures) {
  StartUps(program, runs, figures);
  std::vector<double> peaks;
  {
    pty::Program game(StartOf(program, 80, 50));
    AnswerAsATerminal(game);
    game.Type(program.typedAhead);
    game.WaitFor("press f10 to quit", 10s);
    ReadUntilQuiet(game, 200ms);
    Press(game, kF1, 1500ms);  // a new game: the bombs placed
    CursorKeys(game, "x", figures);
    Press(game, kF10 + "y", 500ms);
    game.WaitForEnd(5s);
    if (game.Used()) peaks.push_back(game.Used()->peakKilobytes / 1024.0);
  }
  {
    pty::Program game(StartOf(program, 80, 24));
    AnswerAsATerminal(game);
    game.Type("1\r4\r");
    game.WaitFor("press f10 to quit", 10s);
    ReadUntilQuiet(game, 200ms);
    Press(game, kF1, 3000ms);  // the huge square's bombs at "medium"
    std::vector<double> down;
    for (int i = 0; i < 30; ++i) {
      down.push_back(static_cast<double>(Press(game, kDown).bytes));
    }
    figures["bytes of the first Down that scrolls"] =
        *std::max_element(down.begin(), down.end());
    // The last ten presses each scroll the view by one row.
    figures["bytes of a Down that scrolls, median of 10"] =
        Median(std::vector<double>(down.end() - 10, down.end()));
    if (const auto used = Stop(game))
      peaks.push_back(used->peakKilobytes / 1024.0);
  }
  {
    pty::Program game(StartOf(program, 80, 50));
    AnswerAsATerminal(game);
    game.Type("1\r4\r");
    game.WaitFor("press f10 to quit", 10s);
    ReadUntilQuiet(game, 200ms);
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

// pelmindo: steps along the top street at the first skill level and at
// level 11, with cursor keys' costs on the way.
void Pelmindo(const Contender& program, int runs, Figures& figures) {
  StartUps(program, runs, figures);
  pty::Program game(StartOf(program, 80, 50));
  AnswerAsATerminal(game);
  game.Type(program.typedAhead);
  game.WaitFor("hit f10 to quit game", 10s);
  ReadUntilQuiet(game, 200ms);
  Press(game, kF1, 1000ms);
  const std::vector<std::string> steps{kRight, kRight, kRight,
                                       kLeft,  kLeft,  kLeft};
  Steps(game, steps, "kt", "bytes per moved piece", figures);
  Press(game, "x");
  const Cost nothing = Press(game, "x");
  figures["bytes of a key that changes nothing"] =
      static_cast<double>(nothing.bytes);
  // Level 11, the most kops: F9 ends the chase, F5 goes up to it.
  Press(game, "\x1b[20~y", 300ms);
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

// freesweep: its questions answered (the defaults, not saved), a board of
// 10 by 10 for keys and one of 100 rows for the view's scroll.
void Freesweep(const Contender& program, int runs, Figures& figures) {
  StartUps(program, runs, figures);
  std::vector<double> peaks;
  {
    pty::Program game(StartOf(program, 80, 50));
    AnswerAsATerminal(game);
    game.Type(program.typedAhead);
    game.WaitFor(program.pictureMark, 10s);
    ReadUntilQuiet(game, 200ms);
    CursorKeys(game, "x", figures);
    if (const auto used = Stop(game))
      peaks.push_back(used->peakKilobytes / 1024.0);
  }
  {
    pty::Program game(StartOf(program, 80, 24));
    AnswerAsATerminal(game);
    game.Type("100\r10\r\r\r\r\r\rn");
    game.WaitFor(program.pictureMark, 10s);
    ReadUntilQuiet(game, 200ms);
    std::vector<double> down;
    for (int i = 0; i < 30; ++i) {
      down.push_back(static_cast<double>(Press(game, kDown).bytes));
    }
    figures["bytes of the first Down that scrolls"] =
        *std::max_element(down.begin(), down.end());
    // The last ten presses each scroll the view by one row.
    figures["bytes of a Down that scrolls, median of 10"] =
        Median(std::vector<double>(down.end() - 10, down.end()));
    if (const auto used = Stop(game))
      peaks.push_back(used->peakKilobytes / 1024.0);
  }
  if (!peaks.empty()) {
    figures["peak RSS over play, MB"] =
        *std::max_element(peaks.begin(), peaks.end());
  }
}

// robots: steps left and right; each moves every robot.
void Robots(const Contender& program, int runs, Figures& figures) {
  StartUps(program, runs, figures);
  pty::Program game(StartOf(program, 80, 24));
  AnswerAsATerminal(game);
  game.WaitFor(program.pictureMark, 10s);
  ReadUntilQuiet(game, 200ms);
  Steps(game, {"h", "l", "h", "l"}, "+@*", "bytes per moved piece", figures);
  if (const auto used = Stop(game)) {
    figures["peak RSS over play, MB"] = used->peakKilobytes / 1024.0;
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
  int runs = 5;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--bin") == 0) binDir = argv[i + 1];
    if (std::strcmp(argv[i], "--runs") == 0) runs = std::atoi(argv[i + 1]);
    if (std::strcmp(argv[i], "--peers") == 0) peerDir = argv[i + 1];
  }
  if (binDir.empty() || runs < 1) {
    std::fprintf(stderr,
                 "usage: side_by_side --bin DIR [--runs N] [--peers DIR]\n");
    return 2;
  }
  const std::string picture = "\x1b[?1049h";
  struct Entry {
    Contender program;
    std::function<void(const Contender&, int, Figures&)> measure;
  };
  std::vector<Entry> entries{
      {{"mirtz", binDir + "/mirtz", "1\r1\r", picture}, Mirtz},
      {{"pelmindo", binDir + "/pelmindo", "n", picture}, Pelmindo},
      {{"freesweep", peerDir + "/freesweep", "\r\r\r\r\r\r\rn", "FreeSweep"},
       Freesweep},
      {{"robots", peerDir + "/robots", "", "Score"}, Robots},
  };
  std::vector<std::string> names;
  std::map<std::string, Figures> results;
  for (const Entry& entry : entries) {
    if (!Runnable(entry.program.path)) {
      std::printf("%s: not installed (%s), left out\n",
                  entry.program.name.c_str(), entry.program.path.c_str());
      continue;
    }
    std::printf("measuring %s ...\n", entry.program.name.c_str());
    std::fflush(stdout);
    entry.measure(entry.program, runs, results[entry.program.name]);
    names.push_back(entry.program.name);
  }
  std::printf("\n%-44s", "figure");
  for (const std::string& name : names) std::printf(" %10s", name.c_str());
  std::printf("   ratios (ours / peer)\n");
  // Each game of ours against the peer of its kind: mirtz against
  // freesweep, pelmindo against robots.
  const std::vector<std::pair<std::string, std::string>> peerOf{
      {"mirtz", "freesweep"}, {"pelmindo", "robots"}};
  for (const std::string& row : figureOrder) {
    std::printf("%-44s", row.c_str());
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
