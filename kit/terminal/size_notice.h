// The notice a window too small for the picture shows instead: the size
// needed, the size now and how to quit, broken into lines that fit the
// window, however small.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "window_size.h"

namespace kit {

// The lines of the notice, at most window.columns characters each and at
// most window.rows of them. smallest is the least window that shows the
// picture: 40 by 20 for a program with a small-window layout, where 80 by
// 50 shows it in full, and 80 by 50 otherwise. When the full wording does
// not fit, a short one does, or as much of it as fits, the size needed
// and how to quit first. Made without allocating: it is shown while a game
// runs, on every resize.
class SizeNotice {
 public:
  SizeNotice(WindowSize window, WindowSize smallest);
  // Every line is a stretch of the sentences' text as written, so the text
  // is their room; a line is at most one sentence.
  static constexpr size_t kRoom = 256;

  int LineCount() const { return count_; }
  std::string_view Line(int index) const {
    return std::string_view(text_.data() + starts_[static_cast<size_t>(index)],
                            lengths_[static_cast<size_t>(index)]);
  }

 private:
  // The sentences, one after another, broken between words to width; a
  // word longer than the width is cut into pieces of it; no more lines
  // than rows.
  void Wrap(std::string_view sentences, size_t width, size_t rows);
  void EndLine(size_t start, size_t end);

  std::array<char, kRoom> text_{};
  size_t length_ = 0;
  // A window of one column has a line for each character.
  std::array<uint16_t, kRoom> starts_{};
  std::array<uint16_t, kRoom> lengths_{};
  int count_ = 0;
};

// The same lines as texts of their own.
std::vector<std::string> SizeNoticeLines(WindowSize window,
                                         WindowSize smallest);

}  // namespace kit
