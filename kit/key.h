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

}  // namespace kit
