#include "size_notice.h"

#include <algorithm>
#include <charconv>

namespace kit {

namespace {

// A text built in a buffer of fixed room; what does not fit is left off.
class Text {
 public:
  explicit Text(std::array<char, SizeNotice::kRoom>& room) : room_(room) {}
  Text& operator<<(std::string_view part) {
    const size_t n = std::min(part.size(), room_.size() - length_);
    std::copy_n(part.data(), n, room_.data() + length_);
    length_ += n;
    return *this;
  }
  // The digits are written straight into the room; a number that does not
  // fit whole is left off whole, since a part of one would read as another.
  Text& operator<<(int number) {
    const auto [end, error] = std::to_chars(
        room_.data() + length_, room_.data() + room_.size(), number);
    if (error == std::errc()) length_ = static_cast<size_t>(end - room_.data());
    return *this;
  }
  Text& Size(WindowSize size, std::string_view between) {
    return *this << size.columns << between << size.rows;
  }
  size_t Length() const { return length_; }

 private:
  std::array<char, SizeNotice::kRoom>& room_;
  size_t length_ = 0;
};

// Sentences end at a line break of their own in the text.
constexpr char kSentenceEnd = '\n';

}  // namespace

SizeNotice::SizeNotice(WindowSize window, WindowSize smallest) {
  const WindowSize full{80, 50};
  const bool smaller = !(smallest == full);
  const size_t width = static_cast<size_t>(std::max(window.columns, 1));
  const size_t rows = static_cast<size_t>(std::max(window.rows, 1));
  {
    Text text(text_);
    text << "This game needs a window of " << (smaller ? "at least " : "");
    text.Size(smallest, " by ") << " characters";
    if (smaller) {
      text << "; ";
      text.Size(full, " by ") << " shows the whole picture.";
    } else {
      text << ".";
    }
    text << "\n"
         << "The window is ";
    text.Size(window, " by ") << " now: please enlarge it,\n";
    // Keys typed meanwhile are dropped: the player is told so.
    text << "or press Ctrl-C to quit; other keys are ignored.\n";
    length_ = text.Length();
  }
  Wrap(std::string_view(text_.data(), length_), width, rows + 1);
  if (static_cast<size_t>(count_) > rows) {
    Text text(text_);
    text << "Needs ";
    text.Size(smallest, "x") << ".\nCtrl-C quits.\nNow ";
    text.Size(window, "x") << ".\n";
    if (smaller) {
      text << "Full ";
      text.Size(full, "x") << ".\n";
    }
    text << "Keys ignored.\n";
    length_ = text.Length();
    count_ = 0;
    Wrap(std::string_view(text_.data(), length_), width, rows);
  }
}

void SizeNotice::EndLine(size_t start, size_t end) {
  if (static_cast<size_t>(count_) >= starts_.size()) return;
  starts_[static_cast<size_t>(count_)] = static_cast<uint16_t>(start);
  lengths_[static_cast<size_t>(count_)] = static_cast<uint16_t>(end - start);
  ++count_;
}

void SizeNotice::Wrap(std::string_view sentences, size_t width, size_t rows) {
  size_t sentence = 0;
  while (sentence < sentences.size() && static_cast<size_t>(count_) < rows) {
    size_t sentenceEnd = sentences.find(kSentenceEnd, sentence);
    if (sentenceEnd == std::string_view::npos) sentenceEnd = sentences.size();
    // The line runs from lineStart to lineEnd (the end of its last word).
    size_t lineStart = sentence;
    size_t lineEnd = sentence;
    bool lineEmpty = true;
    size_t word = sentence;
    while (word < sentenceEnd) {
      size_t wordEnd = sentences.find(' ', word);
      if (wordEnd == std::string_view::npos || wordEnd > sentenceEnd)
        wordEnd = sentenceEnd;
      // The 1 is the space before the word. At width 10 "The" takes "window" (3 + 1 + 6 = 10), but
      // "is" would make 13.
      if (!lineEmpty && lineEnd - lineStart + 1 + (wordEnd - word) > width) {
        EndLine(lineStart, lineEnd);
        lineEmpty = true;
      }
      // A word this long finds the line empty, as the test above has ended it. Its last piece
      // stays open for the next words.
      while (wordEnd - word > width) {
        EndLine(word, word + width);
        word += width;
      }
      if (lineEmpty) lineStart = word;
      if (wordEnd > word) {
        lineEnd = wordEnd;
        lineEmpty = false;
      }
      word = wordEnd + 1;
    }
    if (!lineEmpty) EndLine(lineStart, lineEnd);
    sentence = sentenceEnd + 1;
  }
  // The loop checks rows only between sentences, so a sentence of several lines can run past them.
  count_ = std::min(count_, static_cast<int>(rows));
}

std::vector<std::string> SizeNoticeLines(WindowSize window,
                                         WindowSize smallest) {
  const SizeNotice notice(window, smallest);
  std::vector<std::string> lines;
  for (int i = 0; i < notice.LineCount(); ++i) {
    // A line is a view into the notice, which ends with this function, so its characters are
    // copied.
    lines.emplace_back(notice.Line(i));
  }
  return lines;
}

}  // namespace kit
