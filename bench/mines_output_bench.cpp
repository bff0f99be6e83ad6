// What a key costs on a real terminal, measured with the terminal renderer
// of the virtual console: the time of one turn of the key loop, presenting
// included, and the bytes the terminal is sent for it.
#include <benchmark/benchmark.h>

#include <string>

#include "mines_state.h"
#include "mines_program.h"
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
  state.counters["bytes_per_key"] =
      static_cast<double>(bytes) / kKeysPerRun;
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

}  // namespace
