// The transcript in a terminal narrower than the screen: the terminal
// wraps a typed answer itself, and Backspace takes characters off it as it
// does in a wide one, also where the answer goes on in the terminal's next
// row and where the cursor waits after a row's last column.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "case_names.h"
#include "presenter.h"
#include "screen.h"
#include "viewport.h"
#include "vterm_screen.h"

namespace kit {
namespace {

struct Case {
  std::string name;
  int width;
  std::string prompt;
  std::string typed;
  int rubouts;
  std::string typedAfter;
  friend std::ostream& operator<<(std::ostream& out, const Case& c) {
    return out << c.name;
  }
};

class NarrowTranscript : public ::testing::TestWithParam<Case> {};

// The prompt and the answer key by key, each key an update of its own as
// a player types them, and Backspace as the line editor echoes it
// (backspace, blank, backspace): the terminal shows the line as it stands,
// wrapped at its width, and the keys typed after land right after it.
TEST_P(NarrowTranscript, BackspaceTakesOffWhatItShould) {
  const Case& c = GetParam();
  Screen screen;
  Viewport viewport;
  Presenter presenter;
  kit_test::VtermScreen term(c.width, 10);
  auto update = [&] {
    std::string out;
    viewport.Resize({c.width, 10});
    viewport.Follow(screen);
    presenter.Update(screen, screen.TakeJournal(), true, viewport, out);
    term.Feed(out);
  };
  auto type = [&](std::string_view text) {
    for (const char key : text) {
      screen.Write(static_cast<uint8_t>(key));
      update();
    }
  };
  screen.Write('\r');
  screen.Write('\n');
  type(c.prompt);
  type(c.typed);
  for (int n = 0; n < c.rubouts; ++n) type("\b \b");
  type(c.typedAfter);

  const std::string line =
      c.prompt + c.typed.substr(0, c.typed.size() - c.rubouts) + c.typedAfter;
  const size_t width = static_cast<size_t>(c.width);
  const int rows = static_cast<int>((line.size() + width - 1) / width);
  for (int row = 0; row < rows; ++row) {
    std::string expected = line.substr(static_cast<size_t>(row) * width, width);
    expected.erase(expected.find_last_not_of(' ') + 1);
    EXPECT_EQ(term.RowText(2 + row), expected) << "row " << row;
  }
  for (int row = 2 + rows; row <= 10; ++row) {
    EXPECT_EQ(term.RowText(row), "") << "row " << row;
  }
}

const std::string kLetters = "abcdefghijklmnopqrstuvwxyz";
const std::string kEmail = "give your email address: ";  // 25 characters

INSTANTIATE_TEST_SUITE_P(
    , NarrowTranscript,
    ::testing::Values(
        // Back from the terminal's second row into its first.
        Case{"AcrossTheWrap", 40, kEmail, kLetters, 12, "12"},
        // Everything typed taken off again, and typed anew.
        Case{"AllOfIt", 40, kEmail, kLetters, 26, "xyz"},
        // Off the row's last column, where the cursor waits after it.
        Case{"TheLastColumn", 40, kEmail, kLetters.substr(0, 15), 1, "!"},
        // Back to the wrap and no further: the second row's first column.
        Case{"ToTheSecondRowsStart", 40, kEmail, kLetters.substr(0, 17), 1,
             "?"},
        // Two wraps at 30 columns, back over both.
        Case{"OverTwoWraps", 30, kEmail, kLetters + "0123456789", 33, "end"},
        // A window of 80 or more: backspaces as they come.
        Case{"Wide", 80, kEmail, kLetters, 12, "12"}),
    kit_test::CaseName());

}  // namespace
}  // namespace kit
