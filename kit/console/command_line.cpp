/*
 * Joins the process arguments into one tail and splits a tail at blanks, so an argument holding a
 * blank comes back as two words.
 */
#include "command_line.h"

namespace kit {

std::string JoinArguments(int argc, char** argv) {
  std::string tail;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) tail += ' ';
    tail += argv[i];
  }
  return tail;
}

std::vector<std::string> SplitWords(std::string_view tail) {
  std::vector<std::string> words;
  std::string word;
  for (char c : tail) {
    if (static_cast<unsigned char>(c) <= ' ') {
      if (!word.empty()) words.push_back(std::move(word));
      word.clear();
    } else {
      word += c;
    }
  }
  // The last word may have no blank after it.
  if (!word.empty()) words.push_back(std::move(word));
  return words;
}

}  // namespace kit
