// Line input: the typed line, edited key by key and echoed at the cursor.
#pragma once

#include <cstdint>
#include <string>

namespace kit {

inline constexpr size_t kLineLimit = 126;

class LineEditor {
 public:
  enum class Step { More, Done };
  // Takes one key (an extended key arrives as 0 with its scan code and is
  // ignored); Done once Enter ended the line.
  Step Feed(uint8_t key, bool extended);
  const std::string& Text() const { return text_; }

 private:
  void Rubout();
  std::string text_;
};

// Reads one whole typed line, up to 126 characters.
std::string ReadTypedLine();

}  // namespace kit
