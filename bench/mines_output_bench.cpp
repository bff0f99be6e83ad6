// What a key costs on a real terminal, measured with the terminal renderer
// of the virtual console: the time of one turn of the key loop, presenting
// included, and the bytes the terminal is sent for it.
#include <benchmark/benchmark.h>

#include <string>

#include "mines_program.h"
#include "mines_state.h"
#include "presenter.h"
#include "screen.h"
#include "viewport.h"
#include "virtual_console.h"

namespace {

constexpr int kKeysPerRun = 1000;

// Runs the program on the 14 by 14 board with a game started, then the
// keys; returns the bytes sent for the keys.
size_t RunKeys(const kit::KeyScript& keys) {
  kit::VirtualConsole console(mines::kDescription, {12, 34, 56, 78});
  console.RecordTerminalOutput();
  console.TypeLine("1").TypeLine("1").Key(kit::scan::F1).Mark().Play(keys);
  mines::ResetState();
  console.Run(mines::RunProgram);
  size_t bytes = 0;
  for (const std::string& write : console.TerminalWritesSinceMark()) {
    bytes += write.size();
  }
  return bytes;
}

// Two keys taken in turn, kKeysPerRun in all.
kit::KeyScript Alternating(uint8_t first, uint8_t second) {
  kit::KeyScript keys;
  for (int i = 0; i < kKeysPerRun; ++i) keys.Key(i % 2 == 0 ? first : second);
  return keys;
}

// Runs the keys and reports the bytes sent per key.
void MeasureKeys(benchmark::State& state, const kit::KeyScript& keys) {
  size_t bytes = 0;
  for (auto _ : state) bytes = RunKeys(keys);
  state.counters["bytes_per_key"] = static_cast<double>(bytes) / kKeysPerRun;
  state.SetItemsProcessed(state.iterations() * kKeysPerRun);
}

void BM_CursorKey(benchmark::State& state) {
  MeasureKeys(state, Alternating(kit::scan::Right, kit::scan::Left));
}
BENCHMARK(BM_CursorKey)->Unit(benchmark::kMillisecond);

void BM_KeyThatChangesNothing(benchmark::State& state) {
  MeasureKeys(state, Alternating(kit::scan::Up, kit::scan::F5));
}
BENCHMARK(BM_KeyThatChangesNothing)->Unit(benchmark::kMillisecond);

// The huge square hidden under a window of 80 by 24: the frame at columns
// 30 to 76, rows 1 to 47, every cell 0xF0 in the dark scheme's blue.
kit::Screen HiddenHugeSquare() {
  mines::ResetState();
  mines::game.columns = 45;
  mines::game.rows = 45;
  mines::game.boardLeft = 31;
  mines::game.boardTop = 2;
  kit::Screen screen;
  screen.SetMode(50);
  screen.SetColor(1);
  for (int row = 1; row <= 47; ++row) {
    screen.MoveCursor(30, row);
    for (int column = 30; column <= 76; ++column) {
      const bool edge = row == 1 || row == 47;
      const bool side = column == 30 || column == 76;
      uint8_t glyph = edge ? 0xC4 : side ? 0xB3 : 0xF0;
      if (edge && side) {
        glyph = row == 1 ? (column == 30 ? 0xDA : 0xBF)
                         : (column == 30 ? 0xC0 : 0xD9);
      }
      screen.Write(glyph);
    }
  }
  return screen;
}

// A move of the view by range(0) rows and back, each one update: the
// scroll of the field's rows, the rows that came into view, the marks on
// the frame and the cursor. With the view at the top (22 rows, the cursor
// kept three rows inside), the cursor on screen row 4 and on row 19 plus
// the move alternate between the two views.
void BM_ViewMove(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  kit::Screen screen = HiddenHugeSquare();
  kit::Viewport viewport(mines::kDescription);
  viewport.Resize({80, 24});
  kit::Presenter presenter;
  std::string out;
  screen.MoveCursor(31, 4);
  viewport.Follow(screen);
  presenter.Update(screen, screen.TakeJournal(), true, viewport, out);
  size_t bytes = 0;
  int64_t moves = 0;
  for (auto _ : state) {
    screen.MoveCursor(31, moves % 2 == 0 ? 19 + rows : 4);
    out.clear();
    viewport.Follow(screen);
    presenter.Update(screen, screen.TakeJournal(), true, viewport, out);
    bytes += out.size();
    ++moves;
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes_per_move"] =
      static_cast<double>(bytes) / static_cast<double>(moves);
}
BENCHMARK(BM_ViewMove)->Arg(1)->Arg(10);

}  // namespace
