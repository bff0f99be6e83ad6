// The 70 Hz frame clock and the blink, worked out by hand: frame n starts
// at the first whole nanosecond at or after n / 70 s.
#include "frame_clock.h"

#include <gtest/gtest.h>

namespace {

TEST(FrameClock, FramesStartAtTheFirstWholeNanosecondOfEachSeventieth) {
  struct Case {
    int64_t nanos;
    int64_t frame;      // the frame under way
    int64_t nextStart;  // when the next one starts
  };
  const Case cases[] = {
      {0, 0, 14285715},         // 1/70 s = 14285714.28... ns
      {14285714, 0, 14285715},  // the last nanosecond of frame 0
      {14285715, 1, 28571429},  // 2/70 s = 28571428.57... ns
      {28571428, 1, 28571429},
      {28571429, 2, 42857143},      // 3/70 s = 42857142.85... ns
      {999999999, 69, 1000000000},  // the 70th frame starts on the second
      {1000000000, 70, 1014285715},
      {86400000000000, 6048000, 86400014285715},  // a day on
  };
  for (const Case& c : cases) {
    EXPECT_EQ(kit::FrameAt(c.nanos), c.frame) << c.nanos;
    EXPECT_EQ(kit::NextFrameStart(c.nanos), c.nextStart) << c.nanos;
    EXPECT_EQ(kit::FrameStart(c.frame + 1), c.nextStart) << c.nanos;
  }
}

// A pause of n frames taken in one sleep ends where n waits for the next
// frame would: never shorter, never longer, from any moment in a frame.
TEST(FrameClock, ManyFramesAtOnceEndWhereFrameByFrameWould) {
  for (int64_t start : {int64_t{0}, int64_t{14285714}, int64_t{14285715},
                        int64_t{999999999}, int64_t{86400000000123}}) {
    int64_t stepped = start;
    for (int64_t count = 1; count <= 400; ++count) {
      stepped = kit::NextFrameStart(stepped);
      ASSERT_EQ(kit::FrameStartAfter(start, count), stepped)
          << count << " frames from " << start;
    }
  }
  // 70 frames from the start of frame 0 are one second.
  EXPECT_EQ(kit::FrameStartAfter(0, 70), 1000000000);
}

TEST(FrameClock, BlinkShowsSixteenFramesThenHidesSixteen) {
  struct Case {
    int64_t nanos;
    bool visible;
    int64_t nextToggle;
  };
  // Frame 16 starts at 16/70 s = 228571428.57... ns, frame 32 at
  // 457142857.14... ns, frame 48 at 685714285.71... ns.
  const Case cases[] = {
      {0, true, 228571429},          {228571428, true, 228571429},
      {228571429, false, 457142858}, {457142857, false, 457142858},
      {457142858, true, 685714286},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(kit::BlinkVisibleAt(c.nanos), c.visible) << c.nanos;
    EXPECT_EQ(kit::NextBlinkToggle(c.nanos), c.nextToggle) << c.nanos;
  }
}

}  // namespace
