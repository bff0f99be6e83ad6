#include "mouse_report.h"

#include <array>

namespace kit {

namespace {

// The bits of a button code besides the button: Shift 4, Alt 8 and Ctrl 16
// are kept as the plain click; motion 32 and the wheel's 64 and 128 are
// never a press.
constexpr int kMotion = 32;
constexpr int kWheel = 64 | 128;
constexpr int kReleased = 3;
// No window is wider or taller than this.
constexpr int kLargestPosition = 9999;

std::optional<MouseClick> Press(int code, int column, int row) {
  if ((code & (kMotion | kWheel)) != 0 || (code & 3) == kReleased) {
    return std::nullopt;
  }
  if (column < 1 || row < 1 || column > kLargestPosition ||
      row > kLargestPosition) {
    return std::nullopt;
  }
  constexpr std::array<MouseClick::Button, 3> kButtons = {
      MouseClick::Button::Left, MouseClick::Button::Middle,
      MouseClick::Button::Right};
  return MouseClick{kButtons[static_cast<size_t>(code & 3)], column, row};
}

}  // namespace

std::optional<MouseClick> ClickFromOldReport(uint8_t button, uint8_t column,
                                             uint8_t row) {
  constexpr int kOffset = 32;
  if (button < kOffset) return std::nullopt;
  return Press(button - kOffset, column - kOffset, row - kOffset);
}

std::optional<MouseClick> ClickFromExtendedReport(std::string_view parameters,
                                                  uint8_t final) {
  if (final != 'M') return std::nullopt;
  std::array<int, 3> numbers{};
  size_t count = 0;
  size_t digits = 0;
  for (char c : parameters) {
    if (c == ';') {
      if (digits == 0 || ++count == numbers.size()) return std::nullopt;
      digits = 0;
    } else if (c >= '0' && c <= '9') {
      if (++digits > 4) return std::nullopt;
      numbers[count] = numbers[count] * 10 + (c - '0');
    } else {
      return std::nullopt;
    }
  }
  if (digits == 0 || count != numbers.size() - 1) return std::nullopt;
  return Press(numbers[0], numbers[1], numbers[2]);
}

}  // namespace kit
