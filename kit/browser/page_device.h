// The page device: the console on a browser terminal (xterm.js in the
// page). The terminal is sent the presenter's bytes, as a real terminal is,
// and what it sends back goes through the key decoder, so the picture, the
// keys, the mouse and the small-window layouts are those of the terminal.
// Waits hand the page its turn (Asyncify keeps the program's stack), so a
// waiting program uses no processor.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "device.h"
#include "page_clock.h"
#include "page_keyboard.h"
#include "present_schedule.h"
#include "presenter.h"
#include "terminal_traits.h"
#include "viewport.h"

namespace kit {

class PageDevice final : public Device {
 public:
  // description: what the program asks of the picture (small windows,
  // the mouse) and of the console.
  explicit PageDevice(const ProgramDescription& description);

  void Present(Screen& screen) override;
  void Changed(Screen& screen) override;
  std::optional<Key> ReadKey(Screen& screen, KeyReading reading) override;
  bool KeyWaiting(Screen& screen) override;
  bool BreakRequested() override;
  void DiscardKeys() override;
  void SleepMs(Screen& screen, uint16_t milliseconds) override;
  void WaitFrames(Screen& screen, int count) override;
  ClockReading TimeOfDay(Screen& screen) override;
  void WaitForClockChange(Screen& screen, const ClockReading& from) override;
  [[noreturn]] void Exit(Screen& screen, int code,
                         std::string_view lastWords) override;

 private:
  // The page's clock in nanoseconds: blinking and the wait for a key
  // follow it, also beside a fixed clock.
  static int64_t PageNanos();
  // Takes in what changed on the page: keys, the window, the colors.
  void TakeChanges();
  // The page's turn until the deadline on the device's clock.
  void SleepUntil(Screen& screen, int64_t deadline);
  bool Blinking(const Screen& screen) const;
  // Milliseconds until the blink next changes, if the screen blinks.
  std::optional<double> BlinkWaitMs(const Screen& screen) const;

  TerminalTraits traits_;
  Presenter presenter_;
  PageClock clock_;
  PageKeyboard keyboard_;
  // On the page's clock: when a change is due, and the blink phase.
  PresentSchedule schedule_;
  Viewport viewport_;
  ScreenJournal journal_;
  std::string out_;
  // The page may show otherwise than the last present left it (its window
  // or colors changed).
  bool stale_ = true;
  // What the last present showed: whether a cell blinks, and its phase.
  bool shownBlinking_ = false;
  bool shownBlinkVisible_ = true;
};

}  // namespace kit
