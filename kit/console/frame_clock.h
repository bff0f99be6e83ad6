// The PC's 70 Hz frame clock and the blink that follows it, as pure
// arithmetic on the nanoseconds since the clock's start. Every device uses
// it: the terminal session (present_schedule.h) on its device's monotonic
// clock, the page device's pauses on the page's clock (fixed or not), the
// virtual console on its virtual one.
#pragma once

#include <cstdint>

namespace kit {

inline constexpr int64_t kNanosPerSecond = 1000000000;
inline constexpr int64_t kNanosPerMs = 1000000;

// Whole milliseconds to wait for a span of nanoseconds, rounded up, so a
// wait never ends before its deadline and then spins through the rest.
constexpr int64_t MsToWait(int64_t nanos) {
  return nanos > 0 ? (nanos + kNanosPerMs - 1) / kNanosPerMs : 0;
}
inline constexpr int64_t kFramesPerSecond = 70;
// The whole nanoseconds of one frame.
inline constexpr int64_t kFrameNanos = kNanosPerSecond / kFramesPerSecond;
// Blinking cells show for 16 frames, then are blank for 16.
inline constexpr int64_t kBlinkFrames = 16;

// The frame under way at a time.
constexpr int64_t FrameAt(int64_t nanos) {
  return nanos * kFramesPerSecond / kNanosPerSecond;
}

// The first whole nanosecond of a frame.
constexpr int64_t FrameStart(int64_t frame) {
  return (frame * kNanosPerSecond + kFramesPerSecond - 1) / kFramesPerSecond;
}

// The start of the frame count frames on from the one under way: where
// count waits for the next frame end, so a pause of many frames taken in
// one sleep ends exactly where frame by frame it would.
constexpr int64_t FrameStartAfter(int64_t nanos, int64_t count) {
  return FrameStart(FrameAt(nanos) + count);
}

constexpr int64_t NextFrameStart(int64_t nanos) {
  return FrameStartAfter(nanos, 1);
}

// Blinking cells show their glyph in this phase.
constexpr bool BlinkVisibleAt(int64_t nanos) {
  return FrameAt(nanos) / kBlinkFrames % 2 == 0;
}

// The start of the next phase of the blink.
constexpr int64_t NextBlinkToggle(int64_t nanos) {
  return FrameStart((FrameAt(nanos) / kBlinkFrames + 1) * kBlinkFrames);
}

}  // namespace kit
