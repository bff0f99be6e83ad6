// The board's heavy operations on the largest board: the flood that opens
// the whole 45 by 45 board from one cell, and the placement of the most
// bombs a board gets (level 9 on 45 by 45). They run on the virtual
// console, whose screen model they draw into; its clock costs nothing, so
// the placement's figure is its own work without the waits for the clock.
#include <benchmark/benchmark.h>

#include "mines_board.h"
#include "mines_play.h"
#include "mines_program.h"
#include "mines_state.h"
#include "virtual_console.h"

namespace {

using namespace mines;

benchmark::State* running = nullptr;

void HugeBoard() {
  ResetState();
  game.columns = 45;
  game.rows = 45;
  game.boardLeft = 31;
  game.boardTop = 2;
  game.colours = {1, 1, 2, 4, 2, 9, 1};
  game.running = true;
}

// One bomb in the far corner from (1, 1): the flood's chain of open cells
// runs through nearly the whole board.
void FloodHugeBoard() {
  kit::SetScreenMode(50);
  HugeBoard();
  SetCellCode(45, 45, kBombCode);
  CountNeighbours();
  const kit::CellGrid hidden = game.grid;
  for (auto _ : *running) {
    RevealCell(1, 1);
    benchmark::DoNotOptimize(game.grid);
    running->PauseTiming();
    game.grid = hidden;
    running->ResumeTiming();
  }
  running->counters["cells"] = benchmark::Counter(
      45 * 45 - 1, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_FloodHugeBoardOneBomb(benchmark::State& state) {
  running = &state;
  kit::VirtualConsole console(kDescription);
  console.Run(FloodHugeBoard);
}
BENCHMARK(BM_FloodHugeBoardOneBomb)->Unit(benchmark::kMicrosecond);

uint64_t virtualMs = 0;

void PlaceLevel9() {
  kit::SetScreenMode(50);
  HugeBoard();
  game.skillLevel = 9;
  SetSkillCounts();
  for (auto _ : *running) {
    DistributeBombs();
    benchmark::DoNotOptimize(game.grid);
  }
}

void BM_PlaceBombsLevel9HugeBoard(benchmark::State& state) {
  running = &state;
  kit::VirtualConsole console(kDescription, {12, 34, 56, 78});
  console.Run(PlaceLevel9);
  virtualMs = console.ElapsedMs();
  // How long the clock ran while the bombs were placed, per placement.
  state.counters["clock_s"] =
      benchmark::Counter(static_cast<double>(virtualMs) / 1000.0,
                         benchmark::Counter::kAvgIterations);
}
// A fixed count keeps the virtual clock within one day.
BENCHMARK(BM_PlaceBombsLevel9HugeBoard)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(2000);

}  // namespace
