// The fixed-length texts that hold the contest's names and answers.
#include "fixed_text.h"

#include <gtest/gtest.h>

namespace contest {
namespace {

TEST(FixedText, ResizeLengthensWithBlanksAndCuts) {
  FixedText<8> text("abc");
  text.Resize(6);
  EXPECT_EQ(text.View(), "abc   ");
  text.Resize(2);
  EXPECT_EQ(text.View(), "ab");
  text.Resize(12);
  EXPECT_EQ(text.View(), "ab      ");
}

TEST(FixedText, AssignAndAppendCutAtTheCapacity) {
  FixedText<4> text("yes, at last");
  EXPECT_EQ(text.View(), "yes,");
  text.Assign("ab");
  text.Append(".wav");
  EXPECT_EQ(text.View(), "ab.w");
}

}  // namespace
}  // namespace contest
