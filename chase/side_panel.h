// The side panel left of the city, the city name below it, and the speech
// row (row 49).
#pragma once

#include <array>
#include <string_view>

#include "chase_state.h"

namespace chase {

// Each exactly 12 characters; index is the skill.
extern const std::array<std::string_view, 13> kSkillNames;
// Each exactly 20 characters; index 1..16 is cityIndex (entry 0 is unused).
extern const std::array<std::string_view, 17> kCityNames;

// The fixed panel texts, drawn once at start-up.
void DrawPanel();
// Skill number and name.
void ShowSkill();
// The name of city cityIndex, just below the frame.
void ShowCityName();
// While no chase runs, the keys that start one and that quit, for a window
// that leaves out the key help; taken away while a chase runs.
void ShowKeyHint();
// Blanks row 49 and, for a non-empty text, writes who says what.
void ShowSpeech(std::string_view speaker, std::string_view text);

}  // namespace chase
