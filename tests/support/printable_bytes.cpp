/*
 * Spells bytes out one by one as text: the bytes 1B 5B 0A come out as ESC[<0A>.
 */
#include "printable_bytes.h"

#include <cstdio>

namespace kit_test {

std::string PrintableBytes(std::string_view bytes) {
  std::string text;
  // Unsigned, so that 0x80 and above format as two digits.
  for (unsigned char byte : bytes) {
    if (byte == 0x1B) {
      text += "ESC";
    } else if (byte > 0x20 && byte < 0x7F) {
      text += static_cast<char>(byte);
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "<%02X>", byte);
      text += hex;
    }
  }
  return text;
}

}  // namespace kit_test
