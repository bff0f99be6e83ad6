#include "terminal_window.h"

#include <sys/ioctl.h>

#include "escape_sequences.h"

namespace kit {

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
  if (size_.HoldsPicture()) return {};
  return esc::ResizeWindow(50, 80);
}

std::string TerminalWindow::SizeUndo() const {
  if (!asked_ || undone_ || !(size_ == WindowSize{80, 50}) ||
      original_ == size_) {
    return {};
  }
  return esc::ResizeWindow(original_.rows, original_.columns);
}

std::string TerminalWindow::TakeSizeUndo() {
  std::string undo = SizeUndo();
  undone_ = true;
  return undo;
}

}  // namespace kit
