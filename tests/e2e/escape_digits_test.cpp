// Esc and a digit on a pseudo-terminal: F1 to F10 where a single key is
// read, typed as a player does (the digit a good while after the Esc, or at
// once, as Alt with the digit sends it); Esc's own meaning in a typed line.
#include <gtest/gtest.h>

#include <string>

#include "fake_terminal.h"

namespace {

using namespace std::chrono_literals;
using e2e::FakeTerminal;

TEST(EscapeDigits, TypeFunctionKeysWhereASingleKeyIsRead) {
  FakeTerminal terminal({"kit_probe", "keys"}, 80, 24);
  ASSERT_TRUE(terminal.ReadUntil("kit probe")) << terminal.Output();
  terminal.ReadFor(200ms);
  terminal.Type("\x1b");
  terminal.ReadFor(600ms);
  terminal.Type("1");
  terminal.ReadFor(100ms);
  terminal.Type(
      "\x1b"
      "0");
  terminal.ReadFor(100ms);
  // After more than a second the Esc is Esc, and the digit a digit.
  terminal.Type("\x1b");
  terminal.ReadFor(1300ms);
  terminal.Type("5q");
  terminal.ReadToEnd();
  EXPECT_EQ(terminal.Wait(), 1);
  EXPECT_NE(terminal.Output().find("0 59 0 68 27 53 113"), std::string::npos)
      << terminal.Output();
}

// Where the program only polls for a key between pauses, as pelmindo does
// while the tank is empty, Esc and a digit are a function key too.
TEST(EscapeDigits, TypeFunctionKeysWhereTheProgramPolls) {
  FakeTerminal terminal({"kit_probe", "poll"}, 80, 24);
  ASSERT_TRUE(terminal.ReadUntil("kit probe")) << terminal.Output();
  terminal.ReadFor(200ms);
  terminal.Type("\x1b");
  terminal.ReadFor(300ms);
  terminal.Type("9");
  terminal.ReadFor(100ms);
  terminal.Type(
      "\x1b"
      "0");
  terminal.ReadFor(100ms);
  terminal.Type("q");
  terminal.ReadToEnd();
  EXPECT_EQ(terminal.Wait(), 1);
  EXPECT_NE(terminal.Output().find("0 67 0 68 113"), std::string::npos)
      << terminal.Output();
}

TEST(EscapeDigits, ATypedLineKeepsEscForClearingTheLine) {
  FakeTerminal terminal({"kit_probe", "number"}, 80, 24);
  ASSERT_TRUE(terminal.ReadUntil("number: ")) << terminal.Output();
  terminal.Type("12\x1b");
  terminal.ReadFor(300ms);
  terminal.Type("3\r");
  terminal.ReadToEnd();
  EXPECT_EQ(terminal.Wait(), 1);
  EXPECT_NE(terminal.Output().find("got 3"), std::string::npos)
      << terminal.Output();
}

}  // namespace
