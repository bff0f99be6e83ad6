/*
 * Turns a skill level into its name and its bomb and defuser counts, all from one table indexed by
 * level.
 */
#include <array>

#include "mines_board.h"

namespace mines {

namespace {

struct SkillRow {
  std::string_view name;
  uint16_t cellsPerBomb;   // 0: a single bomb
  uint16_t defuserFactor;  // defusers = bombs * factor + extra
  uint16_t extraDefusers;
};

constexpr std::array<SkillRow, 10> kSkillTable{{
    {"one bomb ", 0, 3, 0},
    {"too easy ", 35, 3, 0},
    {"very easy", 28, 2, 0},
    {"simple   ", 24, 1, 15},
    {"medium   ", 21, 1, 12},
    {"skilled  ", 17, 1, 9},
    {"advanced ", 14, 1, 7},
    {"hard     ", 11, 1, 5},
    {"very hard", 8, 1, 3},
    {"eliteonly", 5, 1, 0},
}};

}  // namespace

std::string_view SkillName(uint16_t level) {
  return level < kSkillTable.size() ? kSkillTable[level].name : "";
}

void SetSkillCounts() {
  if (game.skillLevel >= kSkillTable.size()) return;
  const SkillRow& skill = kSkillTable[game.skillLevel];
  // At most 50 * 45 = 2250, well within 16 bits.
  const uint16_t cells = static_cast<uint16_t>(game.columns * game.rows);
  // The 0 of the first row must be caught before the division. Level 4 on a 14 by 14 board gives
  // 196 / 21 = 9 bombs, the remainder dropped, and 9 * 1 + 12 = 21 defusers.
  game.bombTotal = skill.cellsPerBomb == 0
                       ? uint16_t{1}
                       : static_cast<uint16_t>(cells / skill.cellsPerBomb);
  game.defusersTotal = static_cast<uint16_t>(
      game.bombTotal * skill.defuserFactor + skill.extraDefusers);
}

}  // namespace mines
