/*
 * Tracks the window's size and builds, for the caller to send, the bytes that ask for a larger
 * window and those that later return it to the size recorded at the request.
 */
#include "terminal_window.h"

#include <sys/ioctl.h>

#include <algorithm>

#include "escape_sequences.h"

namespace kit {

namespace {
// The rows of a screen that a window's title bar, a menu bar and a panel
// take, about.
constexpr int kBarRows = 4;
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

std::string TerminalWindow::AskForFullSize(std::optional<int> screenRows) {
  if (asked_) return {};
  asked_ = true;
  original_ = size_;
  if (size_.HoldsPicture()) return {};
  int rows = 50;
  if (screenRows) {
    // With 40 screen rows, min(50, 36) is 36: a window of 25 rows asks for 36, one of 38 keeps its
    // 38.
    rows = std::max(std::min(rows, *screenRows - kBarRows), size_.rows);
    if (rows == size_.rows && size_.columns >= 80) return {};
  }
  requested_ = WindowSize{80, rows};
  return esc::ResizeWindow(rows, 80);
}

std::string TerminalWindow::SizeUndo() const {
  // A window not at the requested size, because it was refused or resized since, is left alone.
  if (!asked_ || undone_ || !(size_ == requested_) || original_ == size_) {
    return {};
  }
  return esc::ResizeWindow(original_.rows, original_.columns);
}

std::string TerminalWindow::GiveBackSizeForStop() {
  std::string undo = SizeUndo();
  if (!undo.empty()) asked_ = false;
  return undo;
}

std::string TerminalWindow::TakeSizeUndo() {
  std::string undo = SizeUndo();
  undone_ = true;
  return undo;
}

}  // namespace kit
