// One key as the PC delivers it, or a click of a mouse button.
#pragma once

#include <cstdint>
#include <optional>

namespace kit {

// A mouse button pressed on a cell: of the window as the terminal reports
// it, of the screen once the device has placed it.
struct MouseClick {
  enum class Button : uint8_t { Left, Middle, Right };
  Button button = Button::Left;
  int column = 0;  // from 1
  int row = 0;
  friend bool operator==(const MouseClick&, const MouseClick&) = default;
};

// An ordinary key's byte, or an extended key's scan code; or, when click
// holds one, a mouse click instead of a key.
struct Key {
  constexpr Key() = default;
  constexpr Key(uint8_t byteOrScan, bool isExtended)
      : code(byteOrScan), extended(isExtended) {}
  explicit constexpr Key(MouseClick mouseClick) : click(mouseClick) {}

  uint8_t code = 0;
  bool extended = false;
  std::optional<MouseClick> click;
  friend bool operator==(const Key&, const Key&) = default;
};

// The ordinary keys that edit a typed line, by their bytes.
namespace key {
inline constexpr uint8_t Backspace = 8, Enter = 13, Esc = 27;
}  // namespace key

}  // namespace kit
