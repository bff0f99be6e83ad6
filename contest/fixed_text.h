// A text of at most Capacity characters held in place, the way the contest's
// records keep names and answers: whatever is longer is cut.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

namespace contest {

template <std::size_t Capacity>
class FixedText {
 public:
  static constexpr std::size_t kCapacity = Capacity;

  FixedText() = default;
  explicit FixedText(std::string_view text) { Assign(text); }

  void Assign(std::string_view text) {
    length_ = std::min(text.size(), Capacity);
    std::copy_n(text.begin(), length_, chars_.begin());
  }
  void Append(std::string_view text) {
    const std::size_t added = std::min(text.size(), Capacity - length_);
    std::copy_n(text.begin(), added, chars_.begin() + length_);
    length_ += added;
  }
  // Lengthens the text with blanks, or cuts it, to exactly length characters.
  void Resize(std::size_t length) {
    length = std::min(length, Capacity);
    if (length > length_) {
      std::fill(chars_.begin() + length_, chars_.begin() + length, ' ');
    }
    length_ = length;
  }
  // index counts from 0 and lies within the text.
  void Put(std::size_t index, char character) { chars_[index] = character; }

  std::string_view View() const { return {chars_.data(), length_}; }
  std::size_t Length() const { return length_; }
  char First() const { return length_ == 0 ? '\0' : chars_[0]; }

 private:
  std::array<char, Capacity> chars_{};
  std::size_t length_ = 0;
};

}  // namespace contest
