// The questions a terminal is asked at start-up, all sent at once and none
// waited for: its background color (unless the player chose one), its
// cursor's style (given back on the way out), how many rows of its font fit
// on its screen (where the window may be asked to grow), and last the
// device attributes, which every terminal answers after the others, so that
// its answer tells that no other is still to come. Each answer is used when
// it comes (key_decoder.h reads them); the program never waits for one,
// except briefly before it leaves or stops, so that none reaches the shell.
#pragma once

#include <string>

#include "key_decoder.h"
#include "terminal_traits.h"

namespace kit {

// How long after the questions what may begin an answer is held as one.
inline constexpr int kAnswersAwaitedMs = 10000;
// The longest a program that leaves or stops waits for the answers still
// to come.
inline constexpr int kAnswersAtTheEndMs = 300;

// The questions for a terminal with these traits; empty for one that may
// not be asked.
std::string StartupQuestions(const TerminalTraits& traits, bool askScreenRows);

// What answers changed in the traits.
struct AnswersTaken {
  bool colors = false;       // the background or the colors offered
  bool cursorStyle = false;  // the style to give back
};
// pictureShown: the picture already shows in the colors of the traits as
// they were. Where those were for an unknown background, a dark answer
// leaves them: they read as well on dark, and painting the picture again
// would cost all of it once more over the link. A light answer changes
// them.
AnswersTaken TakeAnswers(const TerminalReplies& replies, TerminalTraits& traits,
                         bool pictureShown = false);

}  // namespace kit
