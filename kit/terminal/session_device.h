// A device that runs its terminal through a terminal session: the console's
// calls that show the screen, read keys and pause go to the session, and
// the device is the session's link (terminal_link.h), giving only input,
// output, waits and the clock, and what happens around them. The terminal
// device and the page device are both one; another (a Windows console,
// say) would write only its link, its clock's time of day and its end.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "device.h"
#include "terminal_link.h"
#include "terminal_session.h"
#include "terminal_traits.h"
#include "window_size.h"

namespace kit {

class SessionDevice : public Device, protected TerminalLink {
 public:
  void Present(Screen& screen) override;
  void Changed(Screen& screen) override;
  std::optional<Key> ReadKey(Screen& screen, KeyReading reading) override;
  bool KeyWaiting(Screen& screen) override;
  bool BreakRequested() override;
  bool FunctionKeysMayBeTaken() const override;
  void DiscardKeys() override;
  void SleepMs(Screen& screen, uint16_t milliseconds) override;
  void WaitFrames(Screen& screen, int count) override;
  ClockReading TimeOfDay(Screen& screen) override;
  void WaitForClockChange(Screen& screen, const ClockReading& from) override;
  // The last present sees the window as it is, so the give-back is right;
  // then the device ends the program (End).
  [[noreturn]] void Exit(Screen& screen, int code,
                         std::string_view lastWords) override;

 protected:
  // epoch: the link's clock now, where the frames start; window: the
  // window's size, as far as it is known yet.
  SessionDevice(const ProgramDescription& description,
                const TerminalTraits& traits, int64_t epoch, WindowSize window);

  TerminalSession& Session() { return session_; }
  const TerminalSession& Session() const { return session_; }

  // The device's clock of the time of day: its reading now, and how long
  // until just past its next hundredth.
  virtual ClockReading ClockNow() = 0;
  virtual int64_t NanosToNextHundredth() = 0;
  // Gives the terminal back and ends the program with code; lastWords as
  // for Exit.
  [[noreturn]] virtual void End(int code, std::string_view lastWords) = 0;
  // A pause of so many nanoseconds, the screen kept shown and the keys
  // read meanwhile.
  virtual void Pause(Screen& screen, int64_t nanos);

 private:
  TerminalSession session_;
};

}  // namespace kit
