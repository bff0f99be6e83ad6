// The thirteen skill levels: kops at start, reinforcement interval and
// fuel burnt per move.
#pragma once

#include <array>
#include <cstdint>

namespace chase {

struct SkillRow {
  uint16_t kopCount;
  uint16_t spawnInterval;
  uint16_t petrolUse;
  uint16_t coffeeUse;
};

extern const std::array<SkillRow, 13> kSkillTable;

// Sets kopCount, spawnInterval, petrolUse and coffeeUse from the row of the
// current skill.
void ApplySkill();

}  // namespace chase
