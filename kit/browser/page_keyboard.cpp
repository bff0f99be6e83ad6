/*
 * Turns the bytes received by the page into queued keys: Take feeds them to the decoder and
 * appends what it yields, and PopKey hands them out oldest first.
 */
#include "page_keyboard.h"

#include "page_bridge.h"

namespace kit {

namespace {
constexpr char kInterrupt = 0x03;  // Ctrl-C
constexpr char kSuspend = 0x1a;    // Ctrl-Z
}  // namespace

void PageKeyboard::Take() {
  bytes_.clear();
  page::TakeInput(bytes_);
  if (!bytes_.empty()) lastByteMs_ = page::NowMs();
  for (char byte : bytes_) {
    if (byte == kInterrupt) {
      // What follows a Ctrl-C is never read: the program ends.
      break_ = true;
      break;
    }
    if (byte == kSuspend) continue;
    decoder_.Feed(static_cast<uint8_t>(byte), decoded_);
  }
  // Settling is tried only when this call brought no bytes. The dereference relies on Pending()
  // being checked first, since SettleWaitMs gives nothing otherwise.
  while (bytes_.empty() && decoder_.Pending() && *SettleWaitMs() <= 0) {
    decoder_.Timeout(decoded_);
  }
  keys_.insert(keys_.end(), decoded_.begin(), decoded_.end());
  decoded_.clear();
}

std::optional<double> PageKeyboard::SettleWaitMs() const {
  if (!decoder_.Pending()) return std::nullopt;
  const std::optional<int> waitMs = decoder_.SettleWaitMs();
  return lastByteMs_ + waitMs.value_or(kEscapeWaitMs) - page::NowMs();
}

Key PageKeyboard::PopKey() {
  const Key key = keys_.front();
  keys_.pop_front();
  return key;
}

void PageKeyboard::Discard() {
  keys_.clear();
  const bool escapeDigits = decoder_.EscapeDigits();
  // A new decoder drops the half-received key but also the escape-digit setting, which is
  // therefore carried over.
  decoder_ = KeyDecoder();
  decoder_.SetEscapeDigits(escapeDigits);
}

}  // namespace kit
