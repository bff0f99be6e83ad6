// The cost of bringing a terminal up to date: a full 80 by 50 change, and
// one changed cell with a cursor move. Bytes per update are reported as
// counters; the presenter writes into a buffer as the terminal device does
// before its single write(), and the device itself writes to /dev/null.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include "presenter.h"
#include "screen.h"
#include "terminal_device.h"
#include "viewport.h"

namespace {

// Fills the 50-row screen with glyphs and colors that differ from the
// last fill, so every cell changes.
void Fill(kit::Screen& screen, int generation) {
  screen.MoveCursor(1, 1);
  for (int cell = 0; cell < 80 * 50 - 1; ++cell) {
    screen.SetColor(static_cast<uint8_t>((cell + generation) % 15 + 1));
    screen.Write(static_cast<uint8_t>(0xB0 + (cell + generation) % 32));
  }
}

kit::Screen PictureScreen() {
  kit::Screen screen;
  screen.SetMode(50);
  return screen;
}

void BM_FullChange(benchmark::State& state) {
  kit::Viewport viewport;
  kit::Presenter presenter;
  kit::Screen screen = PictureScreen();
  std::string out;
  viewport.Follow(screen);
  presenter.Update(screen, screen.TakeJournal(), true, viewport, out);
  int generation = 0;
  size_t bytes = 0;
  for (auto _ : state) {
    Fill(screen, ++generation);
    out.clear();
    viewport.Follow(screen);
    presenter.Update(screen, screen.TakeJournal(), true, viewport, out);
    bytes = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_FullChange);

void BM_OneCellAndCursorMove(benchmark::State& state) {
  kit::Viewport viewport;
  kit::Presenter presenter;
  kit::Screen screen = PictureScreen();
  Fill(screen, 0);
  std::string out;
  viewport.Follow(screen);
  presenter.Update(screen, screen.TakeJournal(), true, viewport, out);
  int step = 0;
  size_t bytes = 0;
  for (auto _ : state) {
    ++step;
    screen.MoveCursor(40, 20);
    screen.SetColor(static_cast<uint8_t>(step % 2 ? 10 : 12));
    screen.Write(static_cast<uint8_t>(step % 2 ? '1' : '2'));
    screen.MoveCursor(step % 2 ? 41 : 39, 20);
    out.clear();
    viewport.Follow(screen);
    presenter.Update(screen, screen.TakeJournal(), true, viewport, out);
    bytes = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_OneCellAndCursorMove);

void BM_NothingChanged(benchmark::State& state) {
  kit::Viewport viewport;
  kit::Presenter presenter;
  kit::Screen screen = PictureScreen();
  Fill(screen, 0);
  std::string out;
  viewport.Follow(screen);
  presenter.Update(screen, screen.TakeJournal(), true, viewport, out);
  for (auto _ : state) {
    out.clear();
    viewport.Follow(screen);
    presenter.Update(screen, screen.TakeJournal(), true, viewport, out);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes"] = static_cast<double>(out.size());
}
BENCHMARK(BM_NothingChanged);

// The whole path of the terminal device, write() included.
void BM_DeviceFullChange(benchmark::State& state) {
  const int null = open("/dev/null", O_WRONLY);
  kit::TerminalDevice device(STDIN_FILENO, null, kit::TerminalTraits{});
  kit::Screen screen = PictureScreen();
  device.Present(screen);
  int generation = 0;
  for (auto _ : state) {
    Fill(screen, ++generation);
    device.Present(screen);
  }
  close(null);
}
BENCHMARK(BM_DeviceFullChange);

}  // namespace
