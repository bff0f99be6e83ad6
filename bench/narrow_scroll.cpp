// What a sideways scroll of the field costs in a narrow window, next to a
// scroll by one row and a step that scrolls nothing: mirtz's huge rectangle
// (52 columns with its frame) and pelmindo's city (59) in windows of 60 by
// 24, 50 by 24 and 40 by 20, each program in a pseudo-terminal of its own
// and typed at as a terminal would, its output fed to a terminal emulator
// (libvterm). For each kind of step: the bytes and write() calls (median
// and most), the window's cells that changed, and the bytes a changed cell
// costs, which show that a scroll costs what its changed cells cost and no
// more. A board that fits the window's width never scrolls sideways, which
// the figures say too.
//
//   narrow_scroll --bin build-test/bin
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "median.h"
#include "pty_program.h"
#include "terminal_answers.h"
#include "vterm_screen.h"

namespace {

using bench::Median;
using bench::ReadUntilQuiet;
using namespace std::chrono_literals;

std::optional<long long> WriteCalls(const pty::Program& game) {
  if (!game.Pid()) return std::nullopt;
  std::ifstream in("/proc/" + std::to_string(*game.Pid()) + "/io");
  std::string word;
  while (in >> word) {
    long long value = 0;
    if (word == "syscw:" && in >> value) return value;
  }
  return std::nullopt;
}

struct Step {
  size_t bytes = 0;
  long long writes = 0;
  int changed = 0;  // the window's cells that show something else after it
};

// The program's terminal as an emulator shows it, fed all it is sent.
class Shown {
 public:
  Shown(int columns, int rows) : term_(columns, rows) {}
  void Feed(std::string_view bytes) { term_.Feed(bytes); }
  std::vector<kit_test::ShownCell> Cells() const {
    std::vector<kit_test::ShownCell> cells;
    for (int row = 1; row <= term_.Rows(); ++row) {
      for (int column = 1; column <= term_.Columns(); ++column) {
        cells.push_back(term_.At(column, row));
      }
    }
    return cells;
  }
  int CursorColumn() const { return term_.CursorColumn(); }
  int CursorRow() const { return term_.CursorRow(); }

 private:
  kit_test::VtermScreen term_;
};

bool Same(const kit_test::ShownCell& a, const kit_test::ShownCell& b) {
  const auto glyph = [](char32_t g) { return g == 0 ? U' ' : g; };
  return glyph(a.glyph) == glyph(b.glyph) &&
         (glyph(a.glyph) == U' ' ||
          (a.defaultForeground == b.defaultForeground &&
           a.palette == b.palette && a.bold == b.bold));
}

struct Kinds {
  std::vector<Step> sideways, oneRow, still;
};

const std::string kRight = "\x1b[C", kLeft = "\x1b[D", kDown = "\x1b[B",
                  kUp = "\x1b[A", kF1 = "\x1bOP";

class Player {
 public:
  Player(pty::Program& game, int columns, int rows)
      : game_(game), shown_(columns, rows) {}
  // Types the key and takes what the program sends for it, fed to the
  // emulator from where the last step left off.
  Step Press(const std::string& key) {
    const long long before = WriteCalls(game_).value_or(0);
    const std::vector<kit_test::ShownCell> cells = shown_.Cells();
    game_.Type(key);
    ReadUntilQuiet(game_, 60ms);
    Step step;
    step.bytes = game_.Output().size() - fed_;
    step.writes = WriteCalls(game_).value_or(0) - before;
    Catch();
    const std::vector<kit_test::ShownCell> after = shown_.Cells();
    for (size_t n = 0; n < cells.size(); ++n) {
      step.changed += Same(cells[n], after[n]) ? 0 : 1;
    }
    return step;
  }
  // Feeds what came since the last step.
  void Catch() {
    shown_.Feed(std::string_view(game_.Output()).substr(fed_));
    fed_ = game_.Output().size();
  }
  const Shown& Terminal() const { return shown_; }

 private:
  pty::Program& game_;
  Shown shown_;
  size_t fed_ = 0;
};

// Walks right along a row and back, then down and up. A step whose key
// moved the focus along the row while the terminal's cursor (which stands
// on the focus) kept its column scrolled the field sideways; one down or
// up that kept the cursor's row scrolled it a row; any other that changed
// cells scrolled nothing.
void Walk(Player& player, int across, int down, Kinds& kinds) {
  for (const std::string& key : {kRight, kLeft}) {
    for (int i = 0; i < across; ++i) {
      const int column = player.Terminal().CursorColumn();
      const Step step = player.Press(key);
      if (step.changed == 0) continue;
      (player.Terminal().CursorColumn() == column ? kinds.sideways
                                                  : kinds.still)
          .push_back(step);
    }
  }
  for (const std::string& key : {kDown, kUp}) {
    for (int i = 0; i < down; ++i) {
      const int row = player.Terminal().CursorRow();
      const Step step = player.Press(key);
      if (step.changed == 0) continue;
      (player.Terminal().CursorRow() == row ? kinds.oneRow : kinds.still)
          .push_back(step);
    }
  }
}

void Report(const std::string& what, const std::vector<Step>& steps) {
  if (steps.empty()) {
    std::printf("  %-34s none\n", what.c_str());
    return;
  }
  std::vector<double> bytes, writes, changed, perCell;
  size_t mostBytes = 0;
  long long mostWrites = 0;
  for (const Step& step : steps) {
    bytes.push_back(static_cast<double>(step.bytes));
    writes.push_back(static_cast<double>(step.writes));
    changed.push_back(step.changed);
    if (step.changed > 0) {
      perCell.push_back(static_cast<double>(step.bytes) / step.changed);
    }
    mostBytes = std::max(mostBytes, step.bytes);
    mostWrites = std::max(mostWrites, step.writes);
  }
  std::printf(
      "  %-30s %3zu steps: bytes median %5.0f most %5zu; writes median %.0f "
      "most %lld; cells changed median %4.0f; bytes a changed cell %.1f\n",
      what.c_str(), steps.size(), Median(bytes), mostBytes, Median(writes),
      mostWrites, Median(changed), Median(perCell));
}

pty::Start StartOf(const std::string& path, int columns, int rows) {
  pty::Start start;
  start.program = path;
  start.columns = columns;
  start.rows = rows;
  start.environment = {
      "CONSOLE_BACKGROUND", "COLORTERM", "COLORFGBG", "TMUX", "STY",
      "TERM=xterm-256color"};
  return start;
}

void Mirtz(const std::string& bin, int columns, int rows) {
  pty::Program game(StartOf(bin + "/mirtz", columns, rows));
  Player player(game, columns, rows);
  // The terminal leaves its window the size it is.
  bench::AnswerAsATerminal(game);
  game.Type("1\r8\r");
  if (!game.WaitFor("esc 1", 10s)) return;
  ReadUntilQuiet(game, 200ms);
  player.Press(kF1);
  ReadUntilQuiet(game, 1500ms);
  player.Catch();
  // Marks that differ from column to column and from row to row: one on
  // every column, on the row of the column's number, from the top row on.
  for (int column = 0; column < 50; column += 2) {
    for (int row = 0; row < column % 13; ++row) player.Press(kDown);
    player.Press("/");
    for (int row = 0; row < column % 13; ++row) player.Press(kUp);
    player.Press(kRight);
    player.Press(kRight);
  }
  for (int column = 0; column < 50; ++column) player.Press(kLeft);
  Kinds kinds;
  Walk(player, 49, 25, kinds);
  std::printf("mirtz, huge rectangle, %d by %d:\n", columns, rows);
  Report("a step that scrolls sideways", kinds.sideways);
  Report("a step that scrolls one row", kinds.oneRow);
  Report("a step that scrolls nothing", kinds.still);
  game.Type("\x1b[21~y");
  game.WaitForEnd(5s);
}

void Pelmindo(const std::string& bin, int columns, int rows) {
  pty::Program game(StartOf(bin + "/pelmindo", columns, rows));
  Player player(game, columns, rows);
  // The terminal leaves its window the size it is.
  bench::AnswerAsATerminal(game);
  game.Type("n");
  if (!game.WaitFor("esc 1", 10s)) return;
  ReadUntilQuiet(game, 200ms);
  // The easiest skill, three kops, and a chase: along the top street and
  // back, then down the west street and up.
  for (int i = 0; i < 8; ++i) player.Press("\x1b[15~");
  player.Press(kF1);
  ReadUntilQuiet(game, 300ms);
  player.Catch();
  Kinds kinds;
  Walk(player, 56, 40, kinds);
  std::printf("pelmindo, the city, %d by %d:\n", columns, rows);
  Report("a step that scrolls sideways", kinds.sideways);
  Report("a step that scrolls one row", kinds.oneRow);
  Report("a step that scrolls nothing", kinds.still);
  game.Type("\x1b[21~y");
  game.WaitForEnd(5s);
}

}  // namespace

int main(int argc, char** argv) {
  std::string bin = "build-test/bin";
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::string(argv[i]) == "--bin") bin = argv[i + 1];
  }
  for (const auto& [columns, rows] :
       std::vector<std::pair<int, int>>{{60, 24}, {50, 24}, {40, 20}}) {
    Mirtz(bin, columns, rows);
    Pelmindo(bin, columns, rows);
  }
  return 0;
}
