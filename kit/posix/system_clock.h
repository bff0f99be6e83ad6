// The machine's clocks: a monotonic one for waits and the frame clock, and
// the local time of day as the PC's clock reads it.
#pragma once

#include <cstdint>

#include "console_kit.h"

namespace kit {

// Nanoseconds of the monotonic clock.
int64_t MonotonicNanos();

// The local time of day in hundredths.
ClockReading LocalTimeOfDay();

// From now until just past the next hundredth of the wall clock, when the
// time of day reads differently.
int64_t NanosToNextHundredth();

}  // namespace kit
