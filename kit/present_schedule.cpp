/*
 * Shifts monotonic times to count from the epoch for the frame clock, and its answers back.
 */
#include "present_schedule.h"

#include "frame_clock.h"

namespace kit {

bool PresentSchedule::BlinkVisible(int64_t now) const {
  return BlinkVisibleAt(now - epoch_);
}

int64_t PresentSchedule::NextBlinkToggle(int64_t now) const {
  // Qualified, as this method's own name hides the free function.
  return epoch_ + kit::NextBlinkToggle(now - epoch_);
}

int64_t PresentSchedule::NextFrame(int64_t now) const {
  return epoch_ + NextFrameStart(now - epoch_);
}

bool PresentSchedule::DueWhileComputing(int64_t now) const {
  return now - lastSent_ >= kFrameNanos;
}

}  // namespace kit
