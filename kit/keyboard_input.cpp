/*
 * Turns the bytes read from a descriptor into a queue of keys. Wait sleeps until input, a wake or
 * the deadline, but reads no input itself; Take then reads what has arrived and passes it to Feed,
 * which decodes and queues it and notes the time. When nothing has arrived, Take instead settles
 * an incomplete sequence whose SettleDeadline has passed.
 */
#include "keyboard_input.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <vector>

#include "signal_handlers.h"
#include "system_clock.h"

namespace kit {

namespace {
constexpr int64_t kNanosPerMs = 1000000;
}  // namespace

KeyboardInput::KeyboardInput(int fd, bool utf8, bool rxvt)
    : fd_(fd), utf8_(utf8), rxvt_(rxvt), decoder_(utf8, rxvt) {}

bool KeyboardInput::Wait(std::optional<int64_t> deadline, bool watchInput) {
  pollfd fds[2] = {{WakeDescriptor(), POLLIN, 0}, {fd_, POLLIN, 0}};
  // Closed input is left out, since poll would report it ready at once and the wait would end
  // without anything to read.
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
  if (!decoder_.Pending()) return std::nullopt;
  return lastByte_ + kEscapeWaitMs * kNanosPerMs;
}

void KeyboardInput::Take() {
  pollfd input{fd_, POLLIN, 0};
  if (closed_ || poll(&input, 1, 0) <= 0) {
    if (decoder_.Pending() && MonotonicNanos() >= *SettleDeadline()) {
      std::vector<Key> decoded;
      decoder_.Timeout(decoded);
      keys_.insert(keys_.end(), decoded.begin(), decoded.end());
    }
    return;
  }
  char bytes[4096];
  const ssize_t n = read(fd_, bytes, sizeof bytes);
  if (n > 0) {
    Feed(std::string_view(bytes, static_cast<size_t>(n)));
  } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
    // End of input or a lasting error; EINTR and EAGAIN leave the input open for the next Take.
    closed_ = true;
  }
}

void KeyboardInput::Feed(std::string_view bytes) {
  if (bytes.empty()) return;
  std::vector<Key> decoded;
  for (char byte : bytes) decoder_.Feed(static_cast<uint8_t>(byte), decoded);
  keys_.insert(keys_.end(), decoded.begin(), decoded.end());
  lastByte_ = MonotonicNanos();
}

// Needs a queued key: taking the front of an empty queue is undefined.
Key KeyboardInput::PopKey() {
  const Key key = keys_.front();
  keys_.pop_front();
  return key;
}

void KeyboardInput::Discard() {
  keys_.clear();
  decoder_ = KeyDecoder(utf8_, rxvt_);
}

}  // namespace kit
