/*
 * Reads one integer from the typed lines. ReadInteger passes over blank lines and gives the first
 * word to ParseNumber; a word that is no number ends the program with code 106.
 */
#include "number_input.h"

#include <string>

#include "console_kit.h"
#include "console_state.h"
#include "line_input.h"

namespace kit {

namespace {

int DigitValue(char c, int base) {
  int value = -1;
  if (c >= '0' && c <= '9') value = c - '0';
  if (c >= 'a' && c <= 'f') value = c - 'a' + 10;
  if (c >= 'A' && c <= 'F') value = c - 'A' + 10;
  // A digit too large for the base is refused like any other character: 'a' is 10 in base 16 but
  // -1 in base 10.
  return value < base ? value : -1;
}

bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

}  // namespace

std::optional<int32_t> ParseNumber(std::string_view token) {
  bool negative = false;
  if (!token.empty() && (token[0] == '+' || token[0] == '-')) {
    negative = token[0] == '-';
    token.remove_prefix(1);
  }
  int base = 10;
  if (!token.empty() && token[0] == '$') {
    base = 16;
    token.remove_prefix(1);
  }
  if (token.empty()) return std::nullopt;
  // Decimal numbers must fit signed 32 bits with their sign; hexadecimal
  // ones are 32-bit patterns.
  const uint64_t limit = base == 16 ? 0xFFFFFFFFu
                         : negative ? 0x80000000u
                                    : 0x7FFFFFFFu;
  uint64_t value = 0;
  for (char c : token) {
    int digit = DigitValue(c, base);
    if (digit < 0) return std::nullopt;
    value = value * static_cast<uint64_t>(base) + static_cast<uint64_t>(digit);
    // Checking after each digit keeps value within 32 bits before the next multiplication, so the
    // 64-bit arithmetic cannot overflow.
    if (value > limit) return std::nullopt;
  }
  uint32_t bits = static_cast<uint32_t>(value);
  // Negating as unsigned wraps, so -2147483648 needs no signed overflow, and -$1 gives -1.
  if (negative) bits = 0u - bits;
  return static_cast<int32_t>(bits);
}

int32_t ReadInteger() {
  for (;;) {
    const std::string line = ReadTypedLine();
    size_t start = 0;
    while (start < line.size() && IsBlank(line[start])) ++start;
    if (start == line.size()) continue;  // nothing yet: wait for more
    size_t end = start;
    // A longer word is cut at the limit and only its first 32 characters are parsed.
    while (end < line.size() && !IsBlank(line[end]) &&
           end - start < kNumberTokenLimit) {
      ++end;
    }
    if (std::optional<int32_t> value =
            ParseNumber(std::string_view(line).substr(start, end - start))) {
      return *value;  // the rest of the line is discarded
    }
    ExitWithMessage(106, kInputErrorReport);
  }
}

}  // namespace kit
