// The terminal device's keyboard: a lone Esc waits for the terminal to be
// silent for 50 ms (so that the rest of a key's sequence can still come)
// and is then read as Esc.
#include "keyboard_input.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "system_clock.h"
#include "viewport.h"

namespace {

constexpr int64_t kFiftyMs = 50 * int64_t{1000000};

TEST(KeyboardInput, ALoneEscIsReadAfterFiftyMillisecondsOfSilence) {
  int pipeEnds[2];
  ASSERT_EQ(pipe(pipeEnds), 0);
  const kit::Viewport viewport;
  kit::KeyboardInput keyboard(pipeEnds[0], true, false, viewport);
  EXPECT_EQ(keyboard.SettleDeadline(), std::nullopt);

  const int64_t before = kit::MonotonicNanos();
  keyboard.Feed("\x1b");
  const int64_t after = kit::MonotonicNanos();
  ASSERT_TRUE(keyboard.SettleDeadline().has_value());
  // The deadline stands 50 ms after the byte came, which was between the
  // two readings of the clock.
  const int64_t deadline = *keyboard.SettleDeadline();
  EXPECT_GE(deadline - before, kFiftyMs);
  EXPECT_LE(deadline - after, kFiftyMs);

  keyboard.Take();
  if (kit::MonotonicNanos() < deadline) {
    EXPECT_FALSE(keyboard.HasKey());
  }
  // Silence until the deadline: the Esc is settled and stands alone.
  while (keyboard.Wait(deadline, true)) {
  }
  keyboard.Take();
  ASSERT_TRUE(keyboard.HasKey());
  EXPECT_EQ(keyboard.PopKey(), kit::Key(kit::key::Esc, false));
  EXPECT_FALSE(keyboard.HasKey());
  EXPECT_EQ(keyboard.SettleDeadline(), std::nullopt);
  close(pipeEnds[0]);
  close(pipeEnds[1]);
}

}  // namespace
