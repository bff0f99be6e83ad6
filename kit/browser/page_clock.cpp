/*
 * Gives the console its time from one of two sources, chosen once in the constructor. On a fixed
 * clock, elapsed time and time of day both follow one microsecond count, which moves only when the
 * device passes a deadline or a hundredth. Otherwise each reading comes fresh from the page.
 */
#include "page_clock.h"

#include "page_bridge.h"

namespace kit {

namespace {
constexpr int64_t kMicrosPerHundredth = 10000;
constexpr int64_t kMicrosPerDay = 24ll * 3600 * 1000 * 1000;
// How far past the hundredth a wait for it ends, so the reading has moved.
constexpr int64_t kPastTheHundredthNanos = 20000;

ClockReading ReadingOf(int64_t micros) {
  // The remainder wraps a fixed clock past midnight. For example, 372345 hundredths read as 1 h, 2
  // min, 3 s and 45.
  const int64_t centis = micros % kMicrosPerDay / kMicrosPerHundredth;
  return ClockReading{static_cast<uint8_t>(centis / 360000),
                      static_cast<uint8_t>(centis / 6000 % 60),
                      static_cast<uint8_t>(centis / 100 % 60),
                      static_cast<uint8_t>(centis % 100)};
}
}  // namespace

PageClock::PageClock() : startMs_(page::NowMs()) {
  const int64_t start = page::FixedClockStart();
  fixed_ = start >= 0;
  if (fixed_) startMicros_ = start * kMicrosPerHundredth;
}

int64_t PageClock::Now() const {
  if (fixed_) return micros_ * 1000;
  return static_cast<int64_t>((page::NowMs() - startMs_) * 1e6);
}

ClockReading PageClock::TimeOfDay() const {
  if (fixed_) return ReadingOf(startMicros_ + micros_);
  return ReadingOf(static_cast<int64_t>(page::LocalHundredths()) *
                   kMicrosPerHundredth);
}

void PageClock::PassTo(int64_t deadline) {
  // Whole microseconds, the first one at or after the deadline, as the
  // virtual console counts them.
  const int64_t micros = (deadline + 999) / 1000;
  // A deadline already behind leaves the count alone, so time never runs backwards.
  if (fixed_ && micros > micros_) micros_ = micros;
}

void PageClock::PassHundredth() {
  if (!fixed_) return;
  const int64_t now = startMicros_ + micros_;
  // From 25000 this adds 5000; exactly on a boundary it adds a full 10000, so the reading changes.
  micros_ += (now / kMicrosPerHundredth + 1) * kMicrosPerHundredth - now;
}

int64_t PageClock::NanosToNextHundredth() const {
  const double hundredths = page::LocalHundredths();
  const double left =
      1 - (hundredths - static_cast<double>(static_cast<int64_t>(hundredths)));
  // At 12.25 hundredths, 0.75 is left: 7500000 ns, plus the margin.
  return static_cast<int64_t>(left * kMicrosPerHundredth * 1000) +
         kPastTheHundredthNanos;
}

}  // namespace kit
