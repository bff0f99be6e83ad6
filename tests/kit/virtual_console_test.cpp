// The test console's own script: a key script is a value played alike
// into any console, and a mark in it splits off what the keys after it
// cost on the terminal.
#include "virtual_console.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console_kit.h"

namespace {

using kit::KeyScript;
using kit::VirtualConsole;

// Writes a letter after each key, from 'a' on, and shows the keys it read.
void EchoAfterEachKey(std::string& read) {
  for (char letter = 'a';; ++letter) {
    kit::WriteChar(static_cast<uint8_t>(letter));
    read += static_cast<char>(kit::GetKey());
  }
}

TEST(KeyScript, OneScriptPlaysAlikeIntoTwoConsoles) {
  KeyScript script = KeyScript().Type("xy");
  const KeyScript copy = script;
  script.TypeLine("z");  // the copy keeps what it had
  std::string first, second;
  VirtualConsole one, two;
  one.Play(script);
  two.Play(copy).Type("q");
  EXPECT_TRUE(one.Run([&] { EchoAfterEachKey(first); }).scriptEnded);
  EXPECT_TRUE(two.Run([&] { EchoAfterEachKey(second); }).scriptEnded);
  EXPECT_EQ(first, "xyz\r");
  EXPECT_EQ(second, "xyq");
}

TEST(KeyScript, ExtendedKeysRepeatAndThenAppendsAnotherScript) {
  const KeyScript script =
      KeyScript().Key(kit::scan::F1, 2).Then(KeyScript().Type("k"));
  const std::vector<KeyScript::Item> expected = {
      {KeyScript::Item::Kind::ExtendedKey, kit::scan::F1},
      {KeyScript::Item::Kind::ExtendedKey, kit::scan::F1},
      {KeyScript::Item::Kind::Key, 'k'}};
  EXPECT_EQ(script.Items(), expected);
}

TEST(TerminalWrites, AMarkKeepsApartWhatTheKeysAfterItCost) {
  struct Case {
    const char* name;
    KeyScript script;
    std::vector<std::string> sinceMark;
  };
  // Each key's letter is sent at the next wait for a key.
  const Case cases[] = {
      {"no mark: every write", KeyScript().Type("xy"), {"a", "b", "c"}},
      {"after the first key", KeyScript().Type("x").Mark().Type("y"), {"c"}},
      {"before any key", KeyScript().Mark().Type("xy"), {"b", "c"}},
      {"the last mark counts",
       KeyScript().Mark().Type("x").Mark().Type("y"),
       {"c"}},
      {"past an idle stretch",
       KeyScript().Type("x").Idle(500).Mark().Type("y"),
       {"c"}},
  };
  for (const Case& c : cases) {
    VirtualConsole console;
    console.RecordTerminalOutput();
    console.Play(c.script);
    std::string read;
    console.Run([&] { EchoAfterEachKey(read); });
    EXPECT_EQ(console.TerminalWritesSinceMark(), c.sinceMark) << c.name;
  }
}

// The terminal device's rule on the virtual clock: what a program writes
// goes out when it waits, but while it computes (here polling the clock,
// which moves a hundredth for each long run of polls) a change shows once a
// frame has passed since the first change not yet shown.
TEST(TerminalWrites, WhileComputingAChangeShowsWithinAFrame) {
  struct Case {
    const char* name;
    int polls;  // between the first and the second letter
    std::vector<std::string> writes;
  };
  const Case cases[] = {
      {"no time passes: one write at the wait", 10, {"abc"}},
      {"a hundredth: still within the frame", 150000, {"abc"}},
      {"two hundredths: the frame has passed", 250000, {"ab", "c"}},
  };
  for (const Case& c : cases) {
    VirtualConsole console;
    console.RecordTerminalOutput();
    console.Play(KeyScript().Type("x"));
    console.Run([&] {
      kit::WriteChar('a');
      for (int i = 0; i < c.polls; ++i) kit::TimeOfDay();
      kit::WriteChar('b');
      kit::WriteChar('c');
      kit::GetKey();
      kit::GetKey();
    });
    EXPECT_EQ(console.TerminalWrites(), c.writes) << c.name;
  }
}

}  // namespace
