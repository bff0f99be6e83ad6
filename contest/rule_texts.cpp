// The contest rules, numbered 1 to 34; rule n stands at index n - 1.
#include "contest_texts.h"

namespace contest {

// ReviewRules reads this table with a rule number less one, so rule 34 comes from index 33. The
// numbers in the comments are not checked by the compiler: a rule inserted or moved renumbers
// those after it. A comma left out between two texts would join them into one literal and shift
// every later rule down by one, leaving an empty text at the end that would show as a blank rule.
// With more texts than kRuleCount the array does not compile. Each text is written as it stands
// and ReviewRules ends the line, so none carries a line end.
const std::array<std::string_view, kRuleCount> contestRules = {
    /* 1 */ "do not imitate zerb or vorlak.",
    /* 2 */
    "do not program your own drums.  use one of the three assigned drumloops.",
    /* 3 */ "all songs must have a bpm between 103 and 176.",
    /* 4 */ "do not use any diminished chords.",
    /* 5 */ "all songs must start with a piano melody.",
    /* 6 */ "all songs must use at least fourteen distinct chords.",
    /* 7 */ "all songs must use at least five key changes.",
    /* 8 */ "do not use 4/4 time.",
    /* 9 */ "all songs must have biambic pentameter poetry in the sampletext.",
    /* 10 */ "all songs must be a cover of a polka song in the disco style.",
    /* 11 */ "all songs must borrow melodies from three klonkwerth songs.",
    /* 12 */ "all songs must use electric guitar samples.",
    /* 13 */ "all songs must use at least six chip samples (4kb or smaller).",
    /* 14 */
    "do not use any rave-style \"WHOO-YEAH!\" or \"HEY-DJ!\" voice samples.",
    /* 15 */ "do not write an ambient song.",
    /* 16 */ "do not use stereo panning.",
    /* 17 */ "do not write orchestral music.",
    /* 18 */ "all songs must be between four and eighteen minutes long.",
    /* 19 */ "do not write ambient-acid-trance.",
    /* 20 */ "do not write industrial-rave-techno.",
    /* 21 */ "do not write funk-polka-trance.",
    /* 22 */ "do not write disco-jazz-rock.",
    /* 23 */ "do not use any piano samples.",
    /* 24 */ "all songs must be uploaded on a tuesday.",
    /* 25 */ "do not use exactly 49 patterns.",
    /* 26 */ "do not use exactly 33 orders.",
    /* 27 */ "all songs must use at least 22 unique samples.",
    /* 28 */ "do not use any future sound of london samples.",
    /* 29 */ "do not use any chemical brothers samples.",
    /* 30 */ "do not write your song in mono.",
    /* 31 */ "all songs must be at least 7mb in size.",
    /* 32 */ "all songs must have orb samples.",
    /* 33 */ "all songs must use a blues scale.",
    /* 34 */ "all songs must use record-skratchin' samples.",
};

}  // namespace contest
