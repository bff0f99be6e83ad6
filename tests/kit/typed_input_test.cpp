// Line input and number input: what the typed keys give the program, what
// they echo, and the input error.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>

#include "case_names.h"
#include "console_kit.h"
#include "number_input.h"
#include "virtual_console.h"

namespace {

using kit::VirtualConsole;

TEST(LineInput, ReturnsTheLeadingCharactersAndDiscardsTheRest) {
  std::string lineRead;
  VirtualConsole console;
  console.TypeLine("ab cdefghi").TypeLine("next");
  console.Run([&] {
    // The limit cuts what is returned, not what is consumed: "defghi" is dropped with its line, so
    // the second read starts at "next".
    lineRead = kit::ReadLine(4);
    lineRead += "|" + kit::ReadLine(255);
  });
  EXPECT_EQ(lineRead, "ab c|next");
  // The whole typed line was echoed, and Enter as a line break.
  EXPECT_EQ(console.RowText(1), "ab cdefghi");
  EXPECT_EQ(console.RowText(2), "next");
  EXPECT_EQ(console.CursorRow(), 3);
}

// The returned line and the echo are checked apart, because an edit could correct one and leave
// the other stale.
struct EditCase {
  const char* name;
  const char* keys;  // typed, Enter added
  const char* line;  // what ReadLine returns
  const char* echo;  // what row 1 shows
  friend std::ostream& operator<<(std::ostream& out, const EditCase& c) {
    return out << c.name;
  }
};

class LineEditing : public testing::TestWithParam<EditCase> {};

TEST_P(LineEditing, EditsAndEchoes) {
  std::string lineRead;
  VirtualConsole console;
  console.TypeLine(GetParam().keys);
  // The limit of 255 is longer than any of the typed lines, so only the editing keys can shorten
  // the result.
  console.Run([&] { lineRead = kit::ReadLine(255); });
  EXPECT_EQ(lineRead, GetParam().line);
  EXPECT_EQ(console.RowText(1), GetParam().echo);
}

// Backspace takes back one character, so "abc", backspace, "d" leaves "abd"; on an empty line it
// does nothing. The literals are split after \x1b and \x7f because a hex escape would otherwise
// swallow the following "de" or "c" as more digits.
INSTANTIATE_TEST_SUITE_P(
    Input, LineEditing,
    testing::Values(EditCase{"backspace", "abc\bd", "abd", "abd"},
                    EditCase{"backspaceOnEmptyLine", "\b\bx", "x", "x"},
                    EditCase{"escapeClearsTheLine",
                             "abc\x1b"
                             "de",
                             "de", "de"},
                    EditCase{"controlKeysIgnored",
                             "a\x01\tb\x7f"
                             "c",
                             "abc", "abc"},
                    EditCase{"highGlyphsKept", "\x82t\xe9", "\x82t\xe9",
                             "\x82t\xe9"}),
    kit_test::CaseName());

// Up and F1 must leave nothing between the two letters; a scan code taken for a character would
// show up there.
TEST(LineInput, ExtendedKeysAreIgnoredWhole) {
  std::string lineRead;
  VirtualConsole console;
  console.Type("a").Key(kit::scan::Up).Key(kit::scan::F1).TypeLine("b");
  console.Run([&] { lineRead = kit::ReadLine(255); });
  EXPECT_EQ(lineRead, "ab");
}

// Of the 130 typed, 126 are kept and four dropped without being remembered. Backspace therefore
// removes a kept one, leaving 125, and "z" fills the last place.
TEST(LineInput, TakesAtMost126Characters) {
  std::string lineRead;
  VirtualConsole console;
  console.TypeLine(std::string(130, 'q') + "\b" + "z");
  console.Run([&] { lineRead = kit::ReadLine(255); });
  EXPECT_EQ(lineRead, std::string(125, 'q') + "z");
}

TEST(NumberInput, ParsesTokens) {
  struct Case {
    const char* token;
    std::optional<int32_t> value;
  };
  // Decimal tokens must fit a signed 32-bit value, sign included, so -2147483648 passes while
  // 2147483648 does not. Hexadecimal may fill all 32 bits, which is why $FFFFFFFF reads as -1, and
  // $100000000 needs one bit more. A valid start is not enough: "42abc" gives no value rather than
  // 42.
  const Case cases[] = {
      {"0", 0},
      {"42", 42},
      {"-17", -17},
      {"+5", 5},
      {"2147483647", 2147483647},
      {"-2147483648", INT32_MIN},
      {"2147483648", std::nullopt},
      {"-2147483649", std::nullopt},
      {"65537", 65537},
      {"$1F", 31},
      {"$1f", 31},
      {"$FFFFFFFF", -1},
      {"$100000000", std::nullopt},
      {"-$10", -16},
      {"$", std::nullopt},
      {"-", std::nullopt},
      {"42abc", std::nullopt},
      {"3x", std::nullopt},
      {"1.5", std::nullopt},
      {"abc", std::nullopt},
      {"$1G", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(kit::ParseNumber(c.token), c.value) << c.token;
  }
}

// Every character after a leading 1, in a decimal and in a hexadecimal
// number: a digit of that base adds its value, anything else makes the
// number an input error. Hexadecimal digits are read in either case.
TEST(NumberInput, TakesEachBasesDigitsAndNothingElse) {
  // The base is also what the leading 1 is worth once a digit follows: "17" gives 10 + 7, and
  // "$1F" gives 16 + 15 = 31.
  const struct {
    std::string_view prefix;
    int base;
    bool eitherCase;
  } bases[] = {{"1", 10, false}, {"$1", 16, true}};
  constexpr std::string_view kDigits = "0123456789abcdef";
  for (const auto& [prefix, base, eitherCase] : bases) {
    const std::string_view digits =
        kDigits.substr(0, static_cast<size_t>(base));
    // Counting in an int keeps the argument of tolower within 0 to 255, where a plain char could
    // be negative.
    for (int c = 1; c < 256; ++c) {
      const char typed = static_cast<char>(c);
      const char looked =
          eitherCase ? static_cast<char>(std::tolower(c)) : typed;
      const size_t digit = digits.find(looked);
      const std::string token = std::string(prefix) + typed;
      if (digit == std::string_view::npos) {
        EXPECT_EQ(kit::ParseNumber(token), std::nullopt) << token;
      } else {
        EXPECT_EQ(kit::ParseNumber(token), base + static_cast<int>(digit))
            << token;
      }
    }
  }
}

TEST(NumberInput, SkipsBlanksAndEmptyLinesAndDiscardsTheRestOfTheLine) {
  int32_t numberRead = 0;
  VirtualConsole console;
  console.TypeLine("")
      .TypeLine("    ")
      .TypeLine("   -17   x y")
      .TypeLine("$1F");
  // Both reads go into one value, so their order counts too: -17 * 1000 + 31 is -16969. Had "x y"
  // stayed in the input, the second read would have met it instead of $1F.
  console.Run([&] {
    numberRead = kit::ReadInteger();
    numberRead = numberRead * 1000 + kit::ReadInteger();
  });
  EXPECT_EQ(numberRead, -17 * 1000 + 31);
}

TEST(NumberInput, ANonNumberEndsTheProgramWithError106) {
  int32_t numberRead = 0;
  VirtualConsole console;
  // The second line is there for a reader that would ask again after the bad one: it would return
  // 7, and the checks below would fail.
  console.TypeLine("42abc").TypeLine("7");
  numberRead = 0;
  const kit::RunResult result = console.Run([&] {
    kit::WriteText("choose now ==> ");
    numberRead = kit::ReadInteger();
  });
  EXPECT_TRUE(result.exited);
  EXPECT_EQ(result.exitCode, 106);
  // The program ends inside ReadInteger, so the assignment never happens.
  EXPECT_EQ(numberRead, 0);
  EXPECT_EQ(console.RowText(1), "choose now ==> 42abc");
  EXPECT_EQ(console.RowText(2), "Runtime error 106 at 0001:0F2C.");
  EXPECT_EQ(console.CursorRow(), 3);
}

TEST(NumberInput, LooksAtTheFirst32CharactersOfAToken) {
  int32_t numberRead = 0;
  VirtualConsole console;
  // The 5 is the 33rd character, just past the 32 zeros that are looked at, so the number is 0 and
  // not 5.
  console.TypeLine(std::string(32, '0') + "5");
  console.Run([&] { numberRead = kit::ReadInteger(); });
  EXPECT_EQ(numberRead, 0);
}

}  // namespace
