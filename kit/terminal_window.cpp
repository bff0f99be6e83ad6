/*
 * Tracks the size of the terminal behind a descriptor and builds, without writing them, the
 * sequences that ask for 80 by 50 and later undo it.
 */
#include "terminal_window.h"

#include <sys/ioctl.h>

#include "escape_sequences.h"

namespace kit {

namespace {
constexpr WindowSize kFullSize{80, 50};
}  // namespace

TerminalWindow::TerminalWindow(int fd) : fd_(fd) {
  Reread();
  original_ = size_;
}

void TerminalWindow::Reread() {
  winsize size{};
  if (ioctl(fd_, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 &&
      size.ws_row > 0) {
    size_ = WindowSize{size.ws_col, size.ws_row};
  }
}

std::string TerminalWindow::AskForFullSize() {
  if (asked_) return {};
  asked_ = true;
  original_ = size_;
  if (size_.columns >= kFullSize.columns && size_.rows >= kFullSize.rows) {
    return {};
  }
  return esc::ResizeWindow(kFullSize.rows, kFullSize.columns);
}

std::string TerminalWindow::SizeUndo() const {
  // Undo only while the last size read is exactly 80 by 50; a window resized since then keeps its
  // size.
  if (!asked_ || !(size_ == kFullSize) || original_ == size_) return {};
  return esc::ResizeWindow(original_.rows, original_.columns);
}

}  // namespace kit
