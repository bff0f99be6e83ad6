/*
 * Holds the settings of each skill and copies the current skill's row into the game state.
 */
#include "skill_table.h"

#include "chase_state.h"

namespace chase {

// Skill 5 starts with 13 kops; skill 12 breaks the rising pattern and burns no fuel.
const std::array<SkillRow, 13> kSkillTable = {{
    {3, 280, 1, 3},
    {5, 260, 1, 3},
    {7, 240, 2, 4},
    {9, 220, 2, 4},
    {11, 200, 2, 5},
    {13, 180, 3, 5},
    {15, 160, 3, 6},
    {18, 140, 4, 6},
    {21, 120, 4, 7},
    {24, 100, 4, 7},
    {28, 80, 5, 8},
    {32, 60, 5, 8},
    {2, 3, 0, 0},
}};

// The skill indexes the table unchecked, so it must be 0 to 12.
void ApplySkill() {
  const SkillRow& row = kSkillTable[state.skill];
  state.kopCount = row.kopCount;
  state.spawnInterval = row.spawnInterval;
  state.petrolUse = row.petrolUse;
  state.coffeeUse = row.coffeeUse;
}

}  // namespace chase
