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
// keys; returns the bytes sent after the start.
size_t RunKeys(void (*addKeys)(kit::VirtualConsole&)) {
  kit::VirtualConsole console(mines::kDescription, {12, 34, 56, 78});
  console.RecordTerminalOutput();
  console.TypeLine("1").TypeLine("1").Key(kit::scan::F1);
  mines::ResetState();
  addKeys(console);
  console.Run(mines::RunProgram);
  size_t bytes = 0;
  bool started = false;
  for (const std::string& write : console.TerminalWrites()) {
    // The write that draws the hidden board (0xF0 as UTF-8) ends the start.
    if (started) bytes += write.size();
    if (write.find("\xE2\x89\xA1") != std::string::npos) started = true;
  }
  return bytes;
}

void CursorKeys(kit::VirtualConsole& console) {
  for (int i = 0; i < kKeysPerRun; ++i) {
    console.Key(i % 2 == 0 ? kit::scan::Right : kit::scan::Left);
  }
}

void KeysThatChangeNothing(kit::VirtualConsole& console) {
  for (int i = 0; i < kKeysPerRun; ++i) {
    console.Key(i % 2 == 0 ? kit::scan::Up : kit::scan::F5);
  }
}

// Runs the keys that script adds and reports the bytes sent per key.
void MeasureKeys(benchmark::State& state,
                 void (*script)(kit::VirtualConsole&)) {
  size_t bytes = 0;
  for (auto _ : state) bytes = RunKeys(script);
  state.counters["bytes_per_key"] =
      static_cast<double>(bytes) / kKeysPerRun;
  state.SetItemsProcessed(state.iterations() * kKeysPerRun);
}

void BM_CursorKey(benchmark::State& state) { MeasureKeys(state, CursorKeys); }
BENCHMARK(BM_CursorKey)->Unit(benchmark::kMillisecond);

void BM_KeyThatChangesNothing(benchmark::State& state) {
  MeasureKeys(state, KeysThatChangeNothing);
}
BENCHMARK(BM_KeyThatChangesNothing)->Unit(benchmark::kMillisecond);

}  // namespace
