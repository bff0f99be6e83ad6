// Made-up names: the judges' names and the rivals' handles, groups and file
// names. Every character costs a short pause, so the clock moves on between
// characters and the reseeds give fresh draws.
#include "console_kit.h"
#include "text_makers.h"

namespace contest {

namespace {

constexpr std::size_t kJudgeNameLength = 20;

char UpperLetter(uint16_t letter) { return static_cast<char>('A' + letter); }
char LowerLetter(uint16_t letter) { return static_cast<char>('a' + letter); }

// r is a draw from 0 to 42: 23 of the values give an upper-case letter, 16 a
// lower-case one, 2 a "^" and 2 a "_".
char JudgeNameCharacter(uint16_t r, uint16_t letter) {
  if (r <= 9) return UpperLetter(letter);
  if (r <= 19) return LowerLetter(letter);
  if (r <= 27) return UpperLetter(letter);
  if (r <= 29) return '^';
  if (r <= 35) return LowerLetter(letter);
  if (r <= 40) return UpperLetter(letter);
  return '_';
}

}  // namespace

MadeText MakeJudgeName() {
  MadeText name;
  name.Resize(kJudgeNameLength);
  kit::Reseed();
  const uint16_t length = 6 + kit::RandomBelow(15);
  for (uint16_t i = 1; i <= length; ++i) {
    kit::Reseed();
    kit::PauseFrames(168);
    const uint16_t letter = kit::RandomBelow(26);
    kit::Reseed();
    const uint16_t r = kit::RandomBelow(43);
    name.Put(kJudgeNameLength - i, JudgeNameCharacter(r, letter));
  }
  return name;
}

MadeText RandomWord(uint16_t minLength, uint16_t maxLength) {
  kit::Reseed();
  const auto length = static_cast<uint16_t>(
      minLength +
      kit::RandomBelow(static_cast<uint16_t>(maxLength - minLength + 1)));
  MadeText word;
  word.Resize(length);
  for (uint16_t i = 0; i < length; ++i) {
    kit::Reseed();
    const uint16_t letter = kit::RandomBelow(26);
    kit::PauseFrames(168);
    kit::Reseed();
    const uint16_t r = kit::RandomBelow(9);
    word.Put(i, r <= 3 ? UpperLetter(letter) : LowerLetter(letter));
  }
  return word;
}

}  // namespace contest
