#include "startup_questions.h"

#include "escape_sequences.h"

namespace kit {

std::string StartupQuestions(const TerminalTraits& traits, bool askScreenRows) {
  if (!traits.answersQuestions) return {};
  std::string questions;
  if (!traits.backgroundChosen) {
    questions += esc::kAskBackgroundColor;
    // tmux does not know the question itself; the terminal it runs in may,
    // where tmux passes it on.
    if (traits.multiplexer == TerminalTraits::Multiplexer::Tmux) {
      questions += esc::kAskBackgroundColorThroughTmux;
    }
  }
  // GNU screen takes a device control string for its own passthrough and
  // hands what it holds to its terminal as text: the question would show
  // as "$q q" on the screen and push the banner aside. There the cursor
  // gets the terminal's default style on the way out.
  if (traits.multiplexer != TerminalTraits::Multiplexer::Screen) {
    questions += esc::kAskCursorStyle;
  }
  if (askScreenRows && traits.tellsScreenRows) {
    questions += esc::kAskScreenSizeInCharacters;
  }
  questions += esc::kAskDeviceAttributes;
  return questions;
}

AnswersTaken TakeAnswers(const TerminalReplies& replies, TerminalTraits& traits,
                         bool pictureShown) {
  AnswersTaken taken;
  const bool keepsUnknown =
      pictureShown && traits.background == Background::Unknown &&
      replies.color && BackgroundOfColor(*replies.color) == Background::Dark;
  if (replies.color && !keepsUnknown) {
    const TerminalTraits before = traits;
    TakeColorAnswer(*replies.color, traits);
    taken.colors = traits.background != before.background ||
                   traits.colors != before.colors;
  }
  if (replies.cursorStyle && *replies.cursorStyle != traits.cursorStyle) {
    traits.cursorStyle = *replies.cursorStyle;
    taken.cursorStyle = true;
  }
  return taken;
}

}  // namespace kit
