// When the terminal device brings the terminal up to date: the frame
// clock and blink phase from the device's start, and while the program
// computes, a change shown within one frame of the last present.
#pragma once

#include <cstdint>

namespace kit {

class PresentSchedule {
 public:
  // epoch: the start of the frame clock on the monotonic clock.
  explicit PresentSchedule(int64_t epoch) : epoch_(epoch) {}

  // All times are on the monotonic clock.
  bool BlinkVisible(int64_t now) const;
  int64_t NextBlinkToggle(int64_t now) const;
  int64_t NextFrame(int64_t now) const;

  // A present sent bytes at now. Only such a present holds back the next
  // one, so the first write after a wait always shows at once.
  void Sent(int64_t now) { lastSent_ = now; }
  // While the program computes: a frame has passed since the last present
  // that sent anything.
  bool DueWhileComputing(int64_t now) const;

 private:
  int64_t epoch_;
  int64_t lastSent_ = 0;
};

}  // namespace kit
