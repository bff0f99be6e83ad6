// Reading the size of the terminal's window, and the one request a program
// at 50 rows makes for it to become 80 by 50, undone on the way out.
#pragma once

#include <optional>
#include <string>

#include "window_size.h"

namespace kit {

class TerminalWindow {
 public:
  // Reads the size of the window of the terminal fd writes to.
  explicit TerminalWindow(int fd);

  WindowSize Size() const { return size_; }
  // Reads the size again, after the terminal reported a change.
  void Reread();
  // The window is smaller than the picture and has not been asked yet.
  bool MayGrow() const { return !asked_ && !size_.HoldsPicture(); }
  // The bytes that ask the window to become 80 by 50: once, and only if
  // it is smaller; otherwise nothing. screenRows: how many rows fit on the
  // terminal's screen, if it told; the window is then asked for no more
  // than fit with its title and menu bars, and not at all if that is no
  // more than it has.
  std::string AskForFullSize(std::optional<int> screenRows);
  // The bytes that put the window back to its size from before the
  // request, if the terminal honoured it and they were not taken yet;
  // otherwise nothing.
  std::string SizeUndo() const;
  // SizeUndo, sent now: it is not given again.
  std::string TakeSizeUndo();
  // SizeUndo, sent now for a stop: the window may be asked again to become
  // 80 by 50 once the program runs on.
  std::string GiveBackSizeForStop();

 private:
  int fd_;
  WindowSize size_;
  WindowSize original_;
  WindowSize requested_;
  bool asked_ = false;
  bool undone_ = false;
};

}  // namespace kit
