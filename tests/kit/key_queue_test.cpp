// The key queue: what silence settles (a lone Esc after 50 ms, Esc and a
// digit within a second), Ctrl-C and Ctrl-Z as bytes, keys that arrive
// while the window shows the notice, and the queue's bound.
#include "key_queue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "viewport.h"

namespace kit {
namespace {

constexpr int64_t kMs = 1000000;

std::vector<Key> Taken(KeyQueue& keys) {
  std::vector<Key> taken;
  while (keys.HasKey()) taken.push_back(keys.PopKey());
  return taken;
}

TEST(KeyQueue, ALoneEscSettlesAfterFiftyMillisecondsOfSilence) {
  const Viewport viewport;
  KeyQueue keys(true, false, viewport);
  keys.SetEscapeDigits(false);
  EXPECT_EQ(keys.SettleDeadline(), std::nullopt);
  keys.Feed("\x1b", 1000 * kMs);
  EXPECT_EQ(keys.SettleDeadline(), 1050 * kMs);
  keys.Silence(1049 * kMs);
  EXPECT_FALSE(keys.HasKey());
  keys.Silence(1050 * kMs);
  EXPECT_EQ(Taken(keys), (std::vector<Key>{Key(key::Esc, false)}));
  EXPECT_EQ(keys.SettleDeadline(), std::nullopt);
}

// Esc and a digit typed apart: a function key within a second of the Esc
// where a single key is asked for, Esc and the digit otherwise.
TEST(KeyQueue, EscAndADigitWithinASecondTypeAFunctionKey) {
  struct Case {
    bool escapeDigits;
    int64_t digitAfterMs;
    std::vector<Key> expected;
  };
  const Key esc(key::Esc, false);
  const Key one('1', false);
  const Key f1(scan::F1, true);
  for (const Case& c :
       {Case{true, 30, {f1}}, Case{true, 300, {f1}}, Case{true, 999, {f1}},
        Case{true, 1000, {esc, one}}, Case{false, 300, {esc, one}}}) {
    const Viewport viewport;
    KeyQueue keys(true, false, viewport);
    keys.SetEscapeDigits(c.escapeDigits);
    keys.Feed("\x1b", 0);
    // Silence is reported now and then while the digit has not come.
    for (int64_t ms = 10; ms < c.digitAfterMs; ms += 10) keys.Silence(ms * kMs);
    keys.Silence(c.digitAfterMs * kMs);
    keys.Feed("1", c.digitAfterMs * kMs);
    EXPECT_EQ(Taken(keys), c.expected)
        << c.escapeDigits << " " << c.digitAfterMs;
  }
}

TEST(KeyQueue, CtrlCAsAByteIsCtrlBreakAndCtrlZIsDropped) {
  const Viewport viewport;
  KeyQueue keys(true, false, viewport);
  keys.Feed(
      "a\x1a"
      "b",
      0);
  EXPECT_FALSE(keys.BreakPressed());
  keys.Feed(
      "c\x03"
      "d",
      0);
  EXPECT_TRUE(keys.BreakPressed());
  keys.Feed("e", 0);  // nothing after the Ctrl-C is read
  EXPECT_EQ(Taken(keys), (std::vector<Key>{Key('a', false), Key('b', false),
                                           Key('c', false)}));
}

// Keys typed while the window shows the notice are dropped, as a click on
// it is; once the picture shows again they are queued as ever.
TEST(KeyQueue, KeysArrivingWhileTheNoticeShowsAreDropped) {
  Viewport viewport;
  Screen screen;
  screen.SetMode(50);
  viewport.Resize({80, 30});
  viewport.Follow(screen);
  KeyQueue keys(true, false, viewport);
  ASSERT_TRUE(viewport.ShowsNotice());
  keys.Feed("x\x1b[C\x1b[<0;10;10M", 0);
  EXPECT_FALSE(keys.HasKey());
  viewport.Resize({80, 50});
  viewport.Follow(screen);
  keys.Feed("y", 0);
  EXPECT_EQ(Taken(keys), (std::vector<Key>{Key('y', false)}));
}

// A paste longer than the queue's bound: the queue says it has no room
// once it holds as many keys, and takes the rest when the program has
// taken some; nothing is lost.
TEST(KeyQueue, HoldsAtMostItsBoundAndTakesTheRestLater) {
  const Viewport viewport;
  KeyQueue keys(true, false, viewport);
  const std::string paste(KeyQueue::kLimit + 100, 'p');
  size_t fed = 0;
  while (keys.HasRoom() && fed < paste.size()) {
    const size_t n = std::min(KeyQueue::kReadSize, paste.size() - fed);
    keys.Feed(std::string_view(paste).substr(fed, n), 0);
    fed += n;
  }
  EXPECT_FALSE(keys.HasRoom());
  EXPECT_EQ(fed, KeyQueue::kLimit);
  keys.PopKey();
  EXPECT_TRUE(keys.HasRoom());
  keys.Feed(std::string_view(paste).substr(fed), 0);
  EXPECT_EQ(Taken(keys).size(), paste.size() - 1);
}

}  // namespace
}  // namespace kit
