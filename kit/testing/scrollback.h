// The transcript as a terminal's scrollback keeps it: lines of at most 80
// characters, rebuilt from the transcript events.
#pragma once

#include <string>
#include <vector>

#include "screen.h"

namespace kit {

class Scrollback {
 public:
  void Apply(const TranscriptEvent& event);
  // Every line, trailing blanks removed; an empty last line is left out.
  std::vector<std::string> Lines() const;

 private:
  std::string& Line();
  std::vector<std::string> lines_{std::string()};
  size_t row_ = 0;
  size_t column_ = 0;
};

}  // namespace kit
