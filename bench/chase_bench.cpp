// pelmindo: the cost of one kop move with a full squad, against the
// 60-millisecond tick of an empty tank, and the bytes a step sends to the
// terminal.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "chase_play.h"
#include "chase_program.h"
#include "chase_state.h"
#include "city_map.h"
#include "coordinate_pool.h"
#include "kop_squad.h"
#include "skill_table.h"
#include "terminal_traits.h"
#include "virtual_console.h"

namespace {

using namespace chase;

benchmark::State* current = nullptr;

// A stocked city at skill 11 with all 99 kops in play: 26 of them hunt a
// supply or guard the zarvo house and scan the city on every move.
void FullSquad() {
  kit::SetScreenMode(50);
  state.baseColor = 9;
  state.skill = kTopSkill;
  BuildCoordinatePool();
  poolCursor = 1;
  ClearGrid();
  DrawCity();
  ApplySkill();
  state.playerX = 29;
  state.playerY = 21;
  state.running = true;
  PlaceStock();
  RaiseCell(state.playerX, state.playerY, cell::PlayerMarker);
  state.kopCount = kMaxKops;
  for (int n = 1; n <= kMaxKops; ++n) SpawnKop(n);
}

void MoveFullSquad() {
  FullSquad();
  for (auto _ : *current) {
    MoveKops();
    CheckCapture();
    state.running = true;
  }
}

void BM_MoveKops99(benchmark::State& bench) {
  ResetState();
  current = &bench;
  kit::VirtualConsole console(kDescription);
  console.Run(MoveFullSquad);
  int scanning = 0;
  for (int k = 1; k <= kMaxKops; ++k)
    scanning += Kop(k).targetCode != cell::PlayerMarker;
  bench.counters["scanning_kops"] = scanning;
}
BENCHMARK(BM_MoveKops99)->Unit(benchmark::kMicrosecond);

struct Pieces {
  std::vector<Coordinate> kops;
  Coordinate player;
  bool running = false;
};

// The start-up, F1 and the first steps keys, recorded on the terminal
// renderer: the pieces' places and the bytes sent in all.
std::pair<Pieces, size_t> Play(const std::vector<uint8_t>& keys, size_t steps) {
  ResetState();
  kit::VirtualConsole console(kDescription, {12, 0, 0, 0});
  console.Type("n").Key(kit::scan::F1);
  for (size_t i = 0; i < steps; ++i) console.Key(keys[i]);
  // As xterm draws it: the line-drawing set, glyphs a column wide, the
  // repeat of a glyph.
  kit::TerminalEnvironment xterm;
  xterm.variables = {{"TERM", "xterm-256color"},
                     {"XTERM_VERSION", "XTerm(379)"},
                     {"LANG", "C.UTF-8"}};
  xterm.codeset = "UTF-8";
  console.RecordTerminalOutput(kit::TraitsOfEnvironment(xterm));
  console.Run(RunProgram);
  Pieces pieces{{}, {state.playerX, state.playerY}, state.running};
  for (int k = 1; k <= state.kopCount; ++k)
    pieces.kops.push_back({Kop(k).x, Kop(k).y});
  size_t bytes = 0;
  for (const std::string& write : console.TerminalWrites())
    bytes += write.size();
  return {pieces, bytes};
}

// Bytes per step and per moving piece over a wandering walk at skill 4,
// counting the steps of a running chase in which something moved.
void BM_StepOutput(benchmark::State& bench) {
  constexpr size_t kSteps = 60;
  const uint8_t directions[] = {kit::scan::Right, kit::scan::Down,
                                kit::scan::Left, kit::scan::Up};
  std::vector<uint8_t> keys;
  uint32_t walk = 7;
  for (size_t i = 0; i < kSteps; ++i) {
    walk = walk * 1103515245u + 12345u;
    keys.push_back(directions[(walk >> 16) % 4]);
  }
  double bytes = 0;
  double pieces = 0;
  double steps = 0;
  for (auto _ : bench) {
    bytes = pieces = steps = 0;
    auto [before, sentBefore] = Play(keys, 0);
    for (size_t n = 1; n <= kSteps; ++n) {
      auto [after, sent] = Play(keys, n);
      int moved = before.player == after.player ? 0 : 1;
      for (size_t k = 0; k < after.kops.size(); ++k) {
        if (k >= before.kops.size() || !(before.kops[k] == after.kops[k]))
          ++moved;
      }
      if (moved > 0 && after.running) {
        bytes += static_cast<double>(sent - sentBefore);
        pieces += moved;
        ++steps;
      }
      before = after;
      sentBefore = sent;
    }
  }
  bench.counters["bytes_per_step"] = bytes / steps;
  bench.counters["moving_pieces_per_step"] = pieces / steps;
  bench.counters["bytes_per_moving_piece"] = bytes / pieces;
}
BENCHMARK(BM_StepOutput)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
