// Esc and a digit on a pseudo-terminal: F1 to F10 where a single key is
// read, typed as a player does (the digit a good while after the Esc, or at
// once, as Alt with the digit sends it); Esc's own meaning in a typed line.
#include <gtest/gtest.h>

#include <string>

#include "fake_terminal.h"

namespace {

using namespace std::chrono_literals;
using e2e::FakeTerminal;

// Where the program waits for a key, and where it only polls for one
// between pauses, as pelmindo does while the tank is empty.
TEST(EscapeDigits, TypeFunctionKeysWhereASingleKeyIsRead) {
  for (const std::string mode : {"keys", "poll"}) {
    SCOPED_TRACE(mode);
    FakeTerminal terminal({"kit_probe", mode}, 80, 24);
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
