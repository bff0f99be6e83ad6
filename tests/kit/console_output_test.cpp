// The screen model's output rules, seen through the console services.
#include <gtest/gtest.h>

#include "console_kit.h"
#include "virtual_console.h"

namespace {

using kit::VirtualConsole;

TEST(ConsoleOutput, WritesWrapAfterColumn80) {
  VirtualConsole console;
  console.Run([] {
    kit::MoveCursor(79, 3);
    kit::WriteText("abc");
  });
  EXPECT_EQ(console.Text(79, 3, 2), "ab");
  EXPECT_EQ(console.Text(1, 4, 1), "c");
  EXPECT_EQ(console.CursorColumn(), 2);
  EXPECT_EQ(console.CursorRow(), 4);
}

}  // namespace
