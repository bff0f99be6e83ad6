#include "key_queue.h"

#include "frame_clock.h"

namespace kit {

namespace {
constexpr char kInterrupt = 0x03;  // Ctrl-C
constexpr char kSuspend = 0x1a;    // Ctrl-Z
}  // namespace

KeyQueue::KeyQueue(bool utf8, bool shiftF1SendsF11, const Viewport& viewport)
    : utf8_(utf8),
      shiftF1SendsF11_(shiftF1SendsF11),
      viewport_(viewport),
      decoder_(utf8, shiftF1SendsF11) {
  keys_.reserve(kLimit + kReadSize);
  decoded_.reserve(kReadSize);
}

std::optional<int64_t> KeyQueue::SettleDeadline() const {
  const std::optional<int> waitMs = decoder_.SettleWaitMs();
  if (!waitMs) return std::nullopt;
  return lastByte_ + *waitMs * kNanosPerMs;
}

void KeyQueue::AwaitAnswers(int64_t until) {
  answersUntil_ = until;
  decoder_.AwaitAnswers(true);
}

TerminalReplies KeyQueue::TakeReplies() {
  const TerminalReplies replies = replies_;
  replies_ = {};
  return replies;
}

void KeyQueue::Silence(int64_t now) {
  if (decoder_.AwaitingAnswers() && now >= answersUntil_) {
    decoder_.AwaitAnswers(false);
  }
  // An Esc may settle in two steps (its short wait, then the digit's).
  while (decoder_.Pending() && now >= *SettleDeadline()) {
    decoder_.Timeout(decoded_);
  }
  Queue();
}

void KeyQueue::Feed(std::string_view bytes, int64_t now) {
  if (bytes.empty() || break_) return;
  for (char byte : bytes) {
    if (byte == kInterrupt) {
      break_ = true;
      break;
    }
    if (byte == kSuspend) continue;
    decoder_.Feed(static_cast<uint8_t>(byte), decoded_);
  }
  replies_.Add(decoder_.TakeReplies());
  Queue();
  lastByte_ = now;
}

void KeyQueue::Queue() {
  if (viewport_.ShowsNotice()) {
    decoded_.clear();
    return;
  }
  // The keys already taken make room first, so the buffer never grows
  // past what it was given.
  if (keys_.size() + decoded_.size() > keys_.capacity()) {
    keys_.erase(keys_.begin(),
                keys_.begin() + static_cast<std::ptrdiff_t>(head_));
    head_ = 0;
  }
  for (Key& key : decoded_) {
    if (key.click) {
      key.click = viewport_.PlaceClick(*key.click);
      if (!key.click) continue;
    }
    keys_.push_back(key);
  }
  decoded_.clear();
}

Key KeyQueue::PopKey() {
  const Key key = keys_[head_++];
  if (head_ == keys_.size()) Drop();
  return key;
}

void KeyQueue::Drop() {
  keys_.clear();
  head_ = 0;
}

void KeyQueue::Discard() {
  Drop();
  // An answer under way is not typed: the rest of it still comes.
  if (decoder_.InAnswer()) return;
  const bool escapeDigits = decoder_.EscapeDigits();
  const bool awaiting = decoder_.AwaitingAnswers();
  decoder_ = KeyDecoder(utf8_, shiftF1SendsF11_);
  decoder_.SetEscapeDigits(escapeDigits);
  decoder_.AwaitAnswers(awaiting);
}

}  // namespace kit
