// What a key costs on a real terminal: the write() calls and bytes that
// mirtz and pelmindo send for each key, counted by tracing the program on
// a pseudo-terminal. What a program changes between two waits for a key
// goes out in one write; a key that changes nothing sends nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <numeric>
#include <string>
#include <string_view>
#include <vector>

#include "fake_terminal.h"
#include "xterm_keys.h"

namespace {

using namespace std::chrono_literals;
using e2e::FakeTerminal;
using e2e::Writes;

using namespace kit_test::keys;

// Types a key and takes the writes it causes, until the program has been
// quiet a while since it read the key and since its last write, however
// long a busy machine makes it take.
Writes KeyCost(FakeTerminal& terminal, std::string_view key) {
  const size_t before = terminal.WritesSoFar().size();
  EXPECT_TRUE(terminal.TypeTaken(std::string(key)));
  size_t seen = terminal.WritesSoFar().size();
  auto quietSince = std::chrono::steady_clock::now();
  while (std::chrono::steady_clock::now() - quietSince < 300ms) {
    terminal.ReadFor(20ms);
    if (terminal.WritesSoFar().size() != seen) {
      seen = terminal.WritesSoFar().size();
      quietSince = std::chrono::steady_clock::now();
    }
  }
  const Writes& all = terminal.WritesSoFar();
  return Writes(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
}

size_t Bytes(const Writes& writes) {
  return std::accumulate(writes.begin(), writes.end(), size_t{0});
}

std::string Describe(const Writes& writes) {
  std::string text;
  for (size_t n : writes) text += " " + std::to_string(n);
  return "writes of" + (text.empty() ? std::string(" none") : text);
}

// A key the game ignores sends nothing at all.
void ExpectKeysThatChangeNothingSendNothing(FakeTerminal& terminal) {
  for (int i = 0; i < 5; ++i) {
    const Writes writes = KeyCost(terminal, "x");
    EXPECT_TRUE(writes.empty())
        << "a key that changes nothing: " << Describe(writes);
  }
}

void Quit(FakeTerminal& terminal) {
  terminal.Type(std::string(kF10) + "y");
  terminal.ReadToEnd();
  terminal.Wait();
}

TEST(OutputCost, MirtzCursorKeysAreOneSmallWriteAndOtherKeysNone) {
  FakeTerminal terminal({"mirtz"}, 80, 50, {}, {}, true);
  ASSERT_TRUE(terminal.ReadUntil("choose now ==>")) << terminal.Output();
  terminal.Type("1\r");
  ASSERT_TRUE(terminal.ReadUntil("choose a board size.")) << terminal.Output();
  terminal.Type("3\r");
  ASSERT_TRUE(terminal.ReadUntil("press f10 to quit")) << terminal.Output();
  terminal.ReadFor(200ms);
  EXPECT_LE(KeyCost(terminal, kF1).size(), 1u) << "a new game, one write";
  // The first move places the bombs; the moves after it only move the
  // cursor on the board.
  KeyCost(terminal, kRight);
  terminal.ReadFor(3s);  // however long a slow build takes to place them
  std::vector<size_t> bytes;
  for (int round = 0; round < 3; ++round) {
    for (std::string_view key :
         {kRight, kRight, kDown, kDown, kLeft, kLeft, kUp, kUp}) {
      const Writes writes = KeyCost(terminal, key);
      EXPECT_EQ(writes.size(), 1u) << Describe(writes);
      bytes.push_back(Bytes(writes));
    }
  }
  std::sort(bytes.begin(), bytes.end());
  // ESC[C and ESC[A, a line feed down, a backspace left.
  EXPECT_LE(bytes.back(), 3u) << "the dearest cursor move";
  // Keys typed ahead are shown once a frame at most, not once each, so a
  // slow build makes a few writes more, never one a key.
  std::string ahead;
  for (int i = 0; i < 100; ++i) {
    ahead += kRight;
    ahead += kLeft;
  }
  const Writes typed = KeyCost(terminal, ahead);
  EXPECT_LE(typed.size(), 50u) << "200 keys typed at once: " << Describe(typed);
  ExpectKeysThatChangeNothingSendNothing(terminal);
  Quit(terminal);
}

TEST(OutputCost, PelmindoStepsAreOneWriteEachAndOtherKeysNone) {
  FakeTerminal terminal({"pelmindo"}, 80, 50, {}, {}, true);
  ASSERT_TRUE(terminal.ReadUntil("introduction (y/n):")) << terminal.Output();
  terminal.Type("n");
  ASSERT_TRUE(terminal.ReadUntil("p e l m i n d o")) << terminal.Output();
  terminal.ReadFor(200ms);
  // The first picture in an xterm, everything before it included: its box
  // lines in the line-drawing set, a byte each, and no move after a glyph.
  EXPECT_LE(terminal.Output().size(), 3072u) << "up to the first picture";
  EXPECT_NE(terminal.Output().find("\x0elqq"), std::string::npos)
      << "the frame's corner and line in the line-drawing set";
  const Writes start = KeyCost(terminal, kF1);
  EXPECT_EQ(start.size(), 1u) << "the new chase: " << Describe(start);
  terminal.ReadFor(2s);  // however long a slow build takes to set it up
  // From the top left corner, where the top street and the left street
  // meet: along each and back. The city and the kops are placed by the
  // clock, so a kop may stand in the way of one street or make the arrest,
  // and a step that moves nothing sends nothing; a step that moves goes out
  // in one write. Both streets start free of kops on all but the rarest
  // starts, where one street alone was blocked now and then.
  int moved = 0;
  for (std::string_view key :
       {kRight, kLeft, kDown, kUp, kRight, kRight, kDown, kDown}) {
    const Writes writes = KeyCost(terminal, key);
    EXPECT_LE(writes.size(), 1u) << Describe(writes);
    moved += writes.size() == 1;
  }
  EXPECT_GE(moved, 1) << "no step moved the player";
  // The terminal's cursor stays on the player, so nothing moves it back.
  ExpectKeysThatChangeNothingSendNothing(terminal);
  Quit(terminal);
}

}  // namespace
