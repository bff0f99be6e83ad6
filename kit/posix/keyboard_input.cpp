/*
 * Polls the terminal together with the wake pipe and takes input in bounded pieces; once Read
 * meets the input's end, Wait stops watching it.
 */
#include "keyboard_input.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

#include "frame_clock.h"
#include "signal_handlers.h"
#include "system_clock.h"

namespace kit {

bool KeyboardInput::Wait(std::optional<int64_t> deadline, bool watchInput) {
  pollfd fds[2] = {{WakeDescriptor(), POLLIN, 0}, {fd_, POLLIN, 0}};
  // Input at its end polls ready every time, so watching it would turn waits into a busy loop.
  const nfds_t count = watchInput && !closed_ ? 2 : 1;
  int timeoutMs = -1;
  if (deadline) {
    const int64_t left = *deadline - MonotonicNanos();
    if (left <= 0) return false;
    const int64_t ms = MsToWait(left);
    timeoutMs = ms < INT_MAX ? static_cast<int>(ms) : INT_MAX;
  }
  const int ready = poll(fds, count, timeoutMs);
  if (fds[0].revents & POLLIN) DrainWakes();
  // A poll interrupted by a signal gives -1, which counts as a wake.
  return ready != 0;
}

bool KeyboardInput::Read(std::string& into, size_t most) {
  if (closed_) return false;
  pollfd input{fd_, POLLIN, 0};
  if (poll(&input, 1, 0) <= 0) return true;
  const size_t old = into.size();
  into.resize(old + most);
  const ssize_t n = read(fd_, into.data() + old, most);
  // With 10 bytes held, most 64 and 3 read, the size goes 74, then 13.
  into.resize(old + (n > 0 ? static_cast<size_t>(n) : 0));
  if (n == 0 || (n < 0 && errno != EINTR && errno != EAGAIN)) closed_ = true;
  return !closed_;
}

}  // namespace kit
