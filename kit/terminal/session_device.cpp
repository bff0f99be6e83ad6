/*
 * Console calls are passed to one terminal session, which calls back into this object as its link.
 * Timed waits other than frame waits go through the virtual Pause, so overriding it changes both
 * SleepMs and WaitForClockChange.
 */
#include "session_device.h"

#include <cstdlib>

#include "frame_clock.h"

namespace kit {

// The derived device is not built yet, so its overrides cannot be reached through *this here;
// epoch and window therefore come as arguments.
SessionDevice::SessionDevice(const ProgramDescription& description,
                             const TerminalTraits& traits, int64_t epoch,
                             WindowSize window)
    : Device(description),
      session_(*this, traits, description, epoch, window) {}

void SessionDevice::Present(Screen& screen) {
  Service();
  session_.Present(screen);
}

void SessionDevice::Changed(Screen& screen) { session_.Changed(screen); }

std::optional<Key> SessionDevice::ReadKey(Screen& screen, KeyReading reading) {
  return session_.ReadKey(screen, reading);
}

bool SessionDevice::KeyWaiting(Screen& screen) {
  return session_.KeyWaiting(screen);
}

bool SessionDevice::BreakRequested() { return session_.BreakRequested(); }

bool SessionDevice::FunctionKeysMayBeTaken() const {
  return session_.Traits().functionKeysMayBeTaken;
}

void SessionDevice::DiscardKeys() { session_.DiscardKeys(); }

void SessionDevice::Pause(Screen& screen, int64_t nanos) {
  session_.SleepUntil(screen, Now() + nanos);
}

void SessionDevice::SleepMs(Screen& screen, uint16_t milliseconds) {
  // Widened before multiplying: 65535 ms is 65,535,000,000 ns, too large for 32 bits.
  Pause(screen, int64_t{milliseconds} * kNanosPerMs);
}

void SessionDevice::WaitFrames(Screen& screen, int count) {
  session_.WaitFrames(screen, count);
}

ClockReading SessionDevice::TimeOfDay(Screen& screen) {
  Changed(screen);
  return ClockNow();
}

// Returns without pausing if the clock already differs from `from`; otherwise it sleeps past each
// next hundredth instead of spinning.
void SessionDevice::WaitForClockChange(Screen& screen,
                                       const ClockReading& from) {
  Present(screen);
  while (TimeOfDay(screen) == from) Pause(screen, NanosToNextHundredth());
}

void SessionDevice::Exit(Screen& screen, int code, std::string_view lastWords) {
  Present(screen);
  End(code, lastWords);
  std::abort();  // End does not return
}

}  // namespace kit
