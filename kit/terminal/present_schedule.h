// When a device brings the terminal up to date: the frame clock and blink
// phase from the device's start, and while the program computes, a change
// shown within one frame of the first change not yet shown. Everything a
// program changes between two waits is one update; the device shows it
// when the program waits, in one write.
#pragma once

#include <cstdint>
#include <optional>

namespace kit {

class PresentSchedule {
 public:
  // epoch: the start of the frame clock on the monotonic clock.
  explicit PresentSchedule(int64_t epoch) : epoch_(epoch) {}

  // All times are on the monotonic clock.
  bool BlinkVisible(int64_t now) const;
  int64_t NextBlinkToggle(int64_t now) const;
  // The start of the frame count frames after the one under way.
  int64_t FrameAfter(int64_t now, int64_t count) const;

  // The model changed at now while the program computes: true once a frame
  // has passed since the first change not yet shown, when it is to be shown.
  bool ChangeDue(int64_t now);
  // Everything changed so far is shown.
  void Shown() { changePending_ = false; }
  // When the change ChangeDue was told of is due, if one is waiting.
  std::optional<int64_t> DueAt() const;

 private:
  int64_t epoch_;
  bool changePending_ = false;
  int64_t firstChange_ = 0;  // the first change not yet shown
};

}  // namespace kit
