#include "keyboard_input.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

#include "signal_handlers.h"
#include "system_clock.h"

namespace kit {

namespace {
constexpr int64_t kNanosPerMs = 1000000;
}  // namespace

KeyboardInput::KeyboardInput(int fd, bool utf8, bool shiftF1SendsF11,
                             const Viewport& viewport)
    : fd_(fd),
      utf8_(utf8),
      shiftF1SendsF11_(shiftF1SendsF11),
      viewport_(viewport),
      decoder_(utf8, shiftF1SendsF11) {
  keys_.reserve(kQueueLimit + kReadSize);
  decoded_.reserve(kReadSize);
}

bool KeyboardInput::Wait(std::optional<int64_t> deadline, bool watchInput) {
  pollfd fds[2] = {{WakeDescriptor(), POLLIN, 0}, {fd_, POLLIN, 0}};
  const nfds_t count = watchInput && !closed_ ? 2 : 1;
  int timeoutMs = -1;
  if (deadline) {
    const int64_t left = *deadline - MonotonicNanos();
    if (left <= 0) return false;
    // Rounded up, so the wait never ends before the deadline and then
    // spins through the rest of it.
    const int64_t ms = (left + kNanosPerMs - 1) / kNanosPerMs;
    timeoutMs = ms < INT_MAX ? static_cast<int>(ms) : INT_MAX;
  }
  const int ready = poll(fds, count, timeoutMs);
  if (fds[0].revents & POLLIN) DrainWakes();
  return ready != 0;
}

std::optional<int64_t> KeyboardInput::SettleDeadline() const {
  const std::optional<int> waitMs = decoder_.SettleWaitMs();
  if (!waitMs) return std::nullopt;
  return lastByte_ + *waitMs * kNanosPerMs;
}

void KeyboardInput::AwaitAnswers(int64_t until) {
  answersUntil_ = until;
  decoder_.AwaitAnswers(true);
}

TerminalReplies KeyboardInput::TakeReplies() {
  const TerminalReplies replies = replies_;
  replies_ = {};
  return replies;
}

void KeyboardInput::FinishAnswers(int64_t deadline) {
  if (deadline > answersUntil_) deadline = answersUntil_;
  // The keys go too, so the queue always has room for what comes.
  Discard();
  while (!closed_ && decoder_.AwaitingAnswers() && Wait(deadline, true)) {
    Take();
    Discard();
  }
  decoder_.AwaitAnswers(false);
  Discard();
}

void KeyboardInput::Take() {
  pollfd input{fd_, POLLIN, 0};
  if (closed_ || !HasRoom() || poll(&input, 1, 0) <= 0) {
    if (decoder_.AwaitingAnswers() && MonotonicNanos() >= answersUntil_) {
      decoder_.AwaitAnswers(false);
    }
    // An Esc may settle in two steps (its short wait, then the digit's).
    while (decoder_.Pending() && MonotonicNanos() >= *SettleDeadline()) {
      decoder_.Timeout(decoded_);
    }
    Queue();
    return;
  }
  char bytes[kReadSize];
  const ssize_t n = read(fd_, bytes, sizeof bytes);
  if (n > 0) {
    Feed(std::string_view(bytes, static_cast<size_t>(n)));
  } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
    closed_ = true;
  }
}

void KeyboardInput::Feed(std::string_view bytes) {
  if (bytes.empty()) return;
  for (char byte : bytes) decoder_.Feed(static_cast<uint8_t>(byte), decoded_);
  replies_.Add(decoder_.TakeReplies());
  Queue();
  lastByte_ = MonotonicNanos();
}

void KeyboardInput::Queue() {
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

Key KeyboardInput::PopKey() {
  const Key key = keys_[head_++];
  if (head_ == keys_.size()) {
    keys_.clear();
    head_ = 0;
  }
  return key;
}

void KeyboardInput::Discard() {
  keys_.clear();
  head_ = 0;
  // An answer under way is not typed: the rest of it still comes.
  if (decoder_.InAnswer()) return;
  const bool escapeDigits = decoder_.EscapeDigits();
  const bool awaiting = decoder_.AwaitingAnswers();
  decoder_ = KeyDecoder(utf8_, shiftF1SendsF11_);
  decoder_.SetEscapeDigits(escapeDigits);
  decoder_.AwaitAnswers(awaiting);
}

}  // namespace kit
