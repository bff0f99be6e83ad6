// One key as the PC delivers it.
#pragma once

#include <cstdint>

namespace kit {

// An ordinary key's byte, or an extended key's scan code.
struct Key {
  uint8_t code = 0;
  bool extended = false;
  friend bool operator==(const Key&, const Key&) = default;
};

// The ordinary keys that edit a typed line, by their bytes.
namespace key {
inline constexpr uint8_t Backspace = 8, Enter = 13, Esc = 27;
}  // namespace key

}  // namespace kit
