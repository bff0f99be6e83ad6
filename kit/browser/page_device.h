// The page device: the console on a browser terminal (xterm.js in the
// page). It is the terminal session's link (terminal_link.h) to the page:
// the presenter's bytes go to the terminal, as to a real one, and what it
// sends back comes to the session's key queue, so the picture, the keys,
// the clicks, the blink and the small-window layouts and notice are those
// of the terminal device. Waits hand the page its turn (Asyncify keeps the
// program's stack), so a waiting program uses no processor; while keys
// are queued the page still gets its turn once a frame, so a long paste
// leaves it alive and Ctrl-C ends the program at once.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "page_clock.h"
#include "session_device.h"

namespace kit {

class PageDevice final : public SessionDevice {
 public:
  // description: what the program asks of the picture (small windows,
  // the mouse) and of the console.
  explicit PageDevice(const ProgramDescription& description);

  // A fixed clock's pauses take no time.
  void WaitFrames(Screen& screen, int count) override;
  void WaitForClockChange(Screen& screen, const ClockReading& from) override;

 private:
  // --- the session's link. Its clock is the page's: blinking and the
  // wait for a key follow it, also beside a fixed clock.
  int64_t Now() override;
  void Write(std::string_view bytes) override;
  bool Read(std::string& into, size_t most) override;
  void Wait(std::optional<int64_t> deadline, bool watchInput) override;
  void Yield() override;
  void KeyAwaited(bool waiting) override;
  // The page's window and colors, as they are now.
  void Service() override;
  bool BreakSignalled() override;

  // The browser's clock of the time of day, or a fixed one.
  ClockReading ClockNow() override;
  int64_t NanosToNextHundredth() override;
  void Pause(Screen& screen, int64_t nanos) override;
  [[noreturn]] void End(int code, std::string_view lastWords) override;
  // A pause until the deadline on the device's clock.
  void SleepUntil(Screen& screen, int64_t deadline);

  PageClock clock_;
  std::string out_;
};

}  // namespace kit
