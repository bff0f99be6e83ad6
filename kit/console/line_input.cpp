/*
 * Builds a typed line from single keys, echoing each change. ReadTypedLine feeds keys from
 * GetAnswerKey to a LineEditor until Enter; ReadLine then cuts the result to the caller's length.
 */
#include "line_input.h"

#include "console_kit.h"
#include "console_state.h"
#include "key.h"

namespace kit {

void LineEditor::Rubout() {
  text_.pop_back();
  // Backspace only moves the cursor, so a blank covers the character and a second backspace steps
  // back again.
  WriteText("\b \b");
}

LineEditor::Step LineEditor::Feed(uint8_t key, bool extended) {
  if (extended) return Step::More;
  switch (key) {
    case kit::key::Enter: NewLine(); return Step::Done;
    case kit::key::Backspace:
      if (!text_.empty()) Rubout();
      return Step::More;
    case kit::key::Esc:
      while (!text_.empty()) Rubout();
      return Step::More;
    default:
      // Other control keys, and DEL, which the keyboard never sends as a
      // character, are ignored; so is typing beyond the limit.
      if (key < 32 || key == 127 || text_.size() >= kLineLimit) {
        return Step::More;
      }
      text_ += static_cast<char>(key);
      WriteChar(key);
      return Step::More;
  }
}

std::string ReadTypedLine() {
  LineEditor editor;
  for (;;) {
    uint8_t key = GetAnswerKey(KeyReading::TypedLine);
    bool extended = key == 0;
    // The scan code must be fetched right after the 0, or it would be taken for a typed character.
    if (extended) key = GetAnswerKey(KeyReading::TypedLine);
    if (editor.Feed(key, extended) == LineEditor::Step::Done) {
      return editor.Text();
    }
  }
}

std::string ReadLine(int maxLength) {
  std::string line = ReadTypedLine();
  // A negative length would turn into a huge size_t below.
  if (maxLength < 0) maxLength = 0;
  if (line.size() > static_cast<size_t>(maxLength)) {
    line.resize(static_cast<size_t>(maxLength));
  }
  return line;
}

}  // namespace kit
