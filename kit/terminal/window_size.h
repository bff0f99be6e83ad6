// The size of a terminal's window in cells, and whether it holds the picture.
#pragma once

namespace kit {

struct WindowSize {
  int columns = 80;
  int rows = 50;
  // Large enough for the picture of 80 by 50.
  bool HoldsPicture() const { return columns >= 80 && rows >= 50; }
  friend bool operator==(const WindowSize&, const WindowSize&) = default;
};

}  // namespace kit
