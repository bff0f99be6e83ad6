// A console whose time of day never moves on, for tests of what a random
// maker makes of one draw: every reseed then gives the same seed, so every
// draw that follows a reseed is the first draw from that seed, and a maker
// that reseeds before each draw makes all its choices from the same value.
// Pauses return at once; there is no keyboard.
//
//   kit_test::FrozenClock clock({12, 0, 7, 3});
//   const contest::MadeText name = contest::MakeJudgeName();
#pragma once

#include <cstdlib>
#include <optional>
#include <string_view>

#include "console_kit.h"
#include "device.h"

namespace kit_test {

class FrozenClock final : public kit::Device {
 public:
  explicit FrozenClock(kit::ClockReading reading)
      : Device({}), reading_(reading) {
    kit::InstallConsole(*this, "");
  }
  ~FrozenClock() override { kit::UninstallConsole(); }
  FrozenClock(const FrozenClock&) = delete;
  FrozenClock& operator=(const FrozenClock&) = delete;

  void Present(kit::Screen&) override {}
  void Changed(kit::Screen&) override {}
  std::optional<kit::Key> ReadKey(kit::Screen&, kit::KeyReading) override {
    std::abort();
  }
  bool KeyWaiting(kit::Screen&) override { return false; }
  bool BreakRequested() override { return false; }
  void DiscardKeys() override {}
  void SleepMs(kit::Screen&, uint16_t) override {}
  void WaitFrames(kit::Screen&, int) override {}
  kit::ClockReading TimeOfDay(kit::Screen&) override { return reading_; }
  void WaitForClockChange(kit::Screen&, const kit::ClockReading&) override {
    std::abort();  // it never would
  }
  [[noreturn]] void Exit(kit::Screen&, int, std::string_view) override {
    std::abort();
  }

 private:
  kit::ClockReading reading_;
};

// A reading of the clock within the minute from 12:00:00.00 whose first
// draw below n after a reseed is value; nothing if the minute has none.
inline std::optional<kit::ClockReading> ReadingWhoseFirstDraw(uint16_t n,
                                                              uint16_t value) {
  for (int centis = 0; centis < 6000; ++centis) {
    const kit::ClockReading reading{12, 0, static_cast<uint8_t>(centis / 100),
                                    static_cast<uint8_t>(centis % 100)};
    FrozenClock clock(reading);
    kit::Reseed();
    if (kit::RandomBelow(n) == value) return reading;
  }
  return std::nullopt;
}

}  // namespace kit_test
