/*
 * Replays transcript events at a cursor over a growing list of lines; Line() adds rows on demand,
 * so the cursor's row exists after every event.
 */
#include "scrollback.h"

namespace kit {

using Kind = TranscriptEvent::Kind;

std::string& Scrollback::Line() {
  if (row_ >= lines_.size()) lines_.resize(row_ + 1);
  return lines_[row_];
}

void Scrollback::Apply(const TranscriptEvent& event) {
  switch (event.kind) {
    case Kind::Glyph: {
      std::string& line = Line();
      // Blanks fill the gap when the cursor stands past the end.
      if (line.size() <= column_) line.resize(column_ + 1, ' ');
      line[column_++] = static_cast<char>(event.character);
      break;
    }
    case Kind::CarriageReturn: column_ = 0; break;
    case Kind::Wrap:
      column_ = 0;
      ++row_;
      break;
    case Kind::LineFeed: ++row_; break;
    case Kind::Backspace:
      if (column_ > 0) --column_;
      break;
    case Kind::ClearToEnd:
      if (Line().size() > column_) Line().resize(column_);
      break;
    case Kind::Moved: {
      // Signed sums let a move past the top or left edge stop at 0 instead of wrapping around.
      const long column = static_cast<long>(column_) + event.dx;
      const long row = static_cast<long>(row_) + event.dy;
      column_ = column < 0 ? 0 : static_cast<size_t>(column);
      row_ = row < 0 ? 0 : static_cast<size_t>(row);
      break;
    }
  }
  Line();
}

std::vector<std::string> Scrollback::Lines() const {
  std::vector<std::string> lines = lines_;
  for (std::string& line : lines) {
    // For an all-blank line the search gives npos, and npos + 1 is 0, so everything is erased.
    line.erase(line.find_last_not_of(' ') + 1);
  }
  if (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

}  // namespace kit
