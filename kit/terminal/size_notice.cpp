#include "size_notice.h"

#include <algorithm>

namespace kit {

namespace {

std::string Size(WindowSize size, std::string_view between) {
  return std::to_string(size.columns) + std::string(between) +
         std::to_string(size.rows);
}

// The sentences broken between words to width; a word longer than the
// width is cut into pieces of it.
std::vector<std::string> Wrapped(const std::vector<std::string>& sentences,
                                 size_t width) {
  std::vector<std::string> lines;
  for (const std::string& sentence : sentences) {
    std::string line;
    size_t start = 0;
    while (start < sentence.size()) {
      size_t end = sentence.find(' ', start);
      if (end == std::string::npos) end = sentence.size();
      std::string word = sentence.substr(start, end - start);
      start = end + 1;
      if (!line.empty() && line.size() + 1 + word.size() > width) {
        lines.push_back(line);
        line.clear();
      }
      while (word.size() > width) {
        lines.push_back(word.substr(0, width));
        word.erase(0, width);
      }
      line += (line.empty() || word.empty() ? "" : " ") + word;
    }
    if (!line.empty()) lines.push_back(line);
  }
  return lines;
}

}  // namespace

std::vector<std::string> SizeNoticeLines(WindowSize window,
                                         WindowSize smallest) {
  const WindowSize full{80, 50};
  const bool smaller = !(smallest == full);
  std::vector<std::string> sentences;
  sentences.push_back(
      "This game needs a window of " + std::string(smaller ? "at least " : "") +
      Size(smallest, " by ") + " characters" +
      (smaller ? "; " + Size(full, " by ") + " shows the whole picture."
               : "."));
  sentences.push_back("The window is " + Size(window, " by ") +
                      " now: please enlarge it,");
  sentences.push_back("or press Ctrl-C to quit.");
  const size_t width = static_cast<size_t>(std::max(window.columns, 1));
  const size_t rows = static_cast<size_t>(std::max(window.rows, 1));
  std::vector<std::string> lines = Wrapped(sentences, width);
  if (lines.size() > rows) {
    std::vector<std::string> brief = {"Needs " + Size(smallest, "x") + ".",
                                      "Ctrl-C quits.",
                                      "Now " + Size(window, "x") + "."};
    if (smaller) brief.push_back("Full " + Size(full, "x") + ".");
    lines = Wrapped(brief, width);
    lines.resize(std::min(lines.size(), rows));
  }
  return lines;
}

}  // namespace kit
