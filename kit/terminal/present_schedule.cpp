/*
 * Shifts monotonic times by the epoch for the frame clock's functions, and times the oldest change
 * not yet shown.
 */
#include "present_schedule.h"

#include "frame_clock.h"

namespace kit {

bool PresentSchedule::BlinkVisible(int64_t now) const {
  return BlinkVisibleAt(now - epoch_);
}

int64_t PresentSchedule::NextBlinkToggle(int64_t now) const {
  // Unqualified, the name would find this member instead of the free function.
  return epoch_ + kit::NextBlinkToggle(now - epoch_);
}

int64_t PresentSchedule::FrameAfter(int64_t now, int64_t count) const {
  return epoch_ + FrameStartAfter(now - epoch_, count);
}

bool PresentSchedule::ChangeDue(int64_t now) {
  // Later changes keep the first one's time, so a steady stream of them cannot postpone the
  // update.
  if (!changePending_) {
    changePending_ = true;
    firstChange_ = now;
  }
  return now - firstChange_ >= kFrameNanos;
}

std::optional<int64_t> PresentSchedule::DueAt() const {
  if (!changePending_) return std::nullopt;
  return firstChange_ + kFrameNanos;
}

}  // namespace kit
