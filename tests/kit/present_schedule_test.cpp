// When a device shows what a program changed: at its next wait, or while
// it computes once a frame has passed since the first change not shown.
#include "present_schedule.h"

#include <gtest/gtest.h>

#include "frame_clock.h"

namespace {

using kit::kFrameNanos;
using kit::PresentSchedule;

TEST(PresentSchedule, AChangeAfterAWaitWaitsForTheRestOfTheUpdate) {
  PresentSchedule schedule(0);
  // The program waited a long time (a key), then changes a cell, then more:
  // none of it is due on its own, so it all goes out at the next wait.
  const int64_t afterWait = 5 * kit::kNanosPerSecond;
  EXPECT_FALSE(schedule.ChangeDue(afterWait));
  EXPECT_FALSE(schedule.ChangeDue(afterWait + 1000));
  EXPECT_FALSE(schedule.ChangeDue(afterWait + kFrameNanos - 1));
}

TEST(PresentSchedule, WhileComputingAChangeShowsWithinAFrameOfTheFirst) {
  PresentSchedule schedule(0);
  EXPECT_FALSE(schedule.ChangeDue(100));
  EXPECT_FALSE(schedule.ChangeDue(100 + kFrameNanos / 2));
  EXPECT_TRUE(schedule.ChangeDue(100 + kFrameNanos));
  schedule.Shown();
  // The next change starts a new frame to wait.
  EXPECT_FALSE(schedule.ChangeDue(100 + kFrameNanos + 5));
  EXPECT_TRUE(schedule.ChangeDue(100 + 2 * kFrameNanos + 5));
}

TEST(PresentSchedule, FramesCountFromTheEpoch) {
  const int64_t epoch = 123456789;
  PresentSchedule schedule(epoch);
  EXPECT_EQ(schedule.FrameAfter(epoch, 1), epoch + kit::FrameStart(1));
  EXPECT_EQ(schedule.FrameAfter(epoch + kit::FrameStart(3), 70),
            epoch + kit::FrameStart(73));
  EXPECT_EQ(schedule.FrameAfter(epoch + kit::FrameStart(3) - 1, 70),
            epoch + kit::FrameStart(72));
}

}  // namespace
