// The contest's random texts: the rule review, the organisers' delay
// notices, the judges' comments and the made-up names. Nearly every draw
// follows a reseed from the time of day, so the results follow the clock.
#pragma once

#include <cstdint>
#include <string_view>

#include "fixed_text.h"

namespace contest {

// A made-up name: a judge's (always 20 characters) or a rival's word.
using MadeText = FixedText<20>;

// Ten numbered lines, rules from a shuffled order of all 34.
void ReviewRules();

// One notice: "<handle> delayed <phase> because <reason>.", then a pause.
void WriteDelayNotice(std::string_view phase);
// Between 0 and n - 1 notices for the phase.
void AnnounceDelays(std::string_view phase, uint16_t n);

// One line "> your song " and a comment.
void WriteJudgeComment();

// 20 characters: blanks, then 6 to 20 letters, "^" and "_", the character
// made first standing last.
MadeText MakeJudgeName();
// minLength to maxLength letters (maxLength at most 20).
MadeText RandomWord(uint16_t minLength, uint16_t maxLength);

}  // namespace contest
