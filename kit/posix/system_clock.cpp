#include "system_clock.h"

#include <ctime>

namespace kit {

namespace {
constexpr int64_t kNanosPerHundredth = 10000000;
// How far past the hundredth a wait for it ends, so the reading has moved.
constexpr int64_t kPastTheHundredth = 20000;
}  // namespace

int64_t MonotonicNanos() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return int64_t{now.tv_sec} * 1000000000 + now.tv_nsec;
}

ClockReading LocalTimeOfDay() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  tm local{};
  localtime_r(&now.tv_sec, &local);
  return ClockReading{static_cast<uint8_t>(local.tm_hour),
                      static_cast<uint8_t>(local.tm_min),
                      static_cast<uint8_t>(local.tm_sec),
                      static_cast<uint8_t>(now.tv_nsec / kNanosPerHundredth)};
}

int64_t NanosToNextHundredth() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return kNanosPerHundredth - now.tv_nsec % kNanosPerHundredth +
         kPastTheHundredth;
}

}  // namespace kit
