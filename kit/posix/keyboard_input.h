// The terminal device's input side: waits for what the terminal sends, or
// for a signal, and reads it without blocking. What the bytes mean is the
// terminal session's (key_queue.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace kit {

class KeyboardInput {
 public:
  explicit KeyboardInput(int fd) : fd_(fd) {}

  // Waits until the terminal sends something (if watchInput), a signal
  // comes, or the deadline on the monotonic clock passes (none: no
  // deadline). False when the deadline passed first.
  bool Wait(std::optional<int64_t> deadline, bool watchInput);
  // Appends at most `most` bytes the terminal has sent, without waiting;
  // false once it sends nothing any more (its end, or an error).
  bool Read(std::string& into, size_t most);

 private:
  int fd_;
  bool closed_ = false;
};

}  // namespace kit
