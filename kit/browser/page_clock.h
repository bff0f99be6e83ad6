// The clock of the console in the page: the browser's own, or a fixed one
// for tests, which starts at a chosen time of day and moves only as the
// program pauses (pauses take no time), as the virtual console's clock does,
// so one script of keys gives the same screens in both.
#pragma once

#include <cstdint>

#include "console_kit.h"

namespace kit {

class PageClock {
 public:
  // The fixed clock when the page asks for one.
  PageClock();

  bool Fixed() const { return fixed_; }
  // Nanoseconds since the clock's start.
  int64_t Now() const;
  ClockReading TimeOfDay() const;
  // A fixed clock moves on to the deadline (on the clock of Now) at once;
  // the browser's own does not move by being told.
  void PassTo(int64_t deadline);
  // The time of day has moved on from from: at once on a fixed clock.
  void PassHundredth();
  // From now until just past the next hundredth of the time of day.
  int64_t NanosToNextHundredth() const;

 private:
  bool fixed_ = false;
  double startMs_ = 0;       // the page's clock at the start
  int64_t startMicros_ = 0;  // a fixed clock's time of day at its start
  int64_t micros_ = 0;       // a fixed clock's time since its start
};

}  // namespace kit
