/*
 * Builds a script by appending items in call order; each method returns the same object, so calls
 * chain.
 */
#include "key_script.h"

namespace kit {

KeyScript& KeyScript::Type(std::string_view keys) {
  for (char c : keys) {
    // The cast keeps a byte such as 0xE9 at 233 where a signed char would sign-extend into the
    // value.
    items_.push_back({Item::Kind::Key, static_cast<unsigned char>(c)});
  }
  return *this;
}

KeyScript& KeyScript::TypeLine(std::string_view text) {
  return Type(text).Type("\r");
}

KeyScript& KeyScript::Key(uint8_t scanCode, int times) {
  for (int i = 0; i < times; ++i) {
    items_.push_back({Item::Kind::ExtendedKey, scanCode});
  }
  return *this;
}

KeyScript& KeyScript::Click(int column, int row, bool right) {
  // Column in bits 0 to 7, row in bits 8 to 15, right button in bit 16: (10, 5, right) gives
  // 0x1050A.
  const auto value = static_cast<uint32_t>(column & 0xFF) |
                     static_cast<uint32_t>(row & 0xFF) << 8 |
                     (right ? 1u << 16 : 0u);
  items_.push_back({Item::Kind::Click, value});
  return *this;
}

KeyScript& KeyScript::Break() {
  items_.push_back({Item::Kind::Break});
  return *this;
}

KeyScript& KeyScript::Idle(uint32_t milliseconds) {
  items_.push_back({Item::Kind::Idle, milliseconds});
  return *this;
}

KeyScript& KeyScript::Mark() {
  items_.push_back({Item::Kind::Mark});
  return *this;
}

KeyScript& KeyScript::Then(const KeyScript& more) {
  items_.insert(items_.end(), more.items_.begin(), more.items_.end());
  return *this;
}

}  // namespace kit
