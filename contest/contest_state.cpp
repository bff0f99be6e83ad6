/*
 * Holds the contest's one record; a reset also zeroes the random seed.
 */
#include "contest_state.h"

#include "console_kit.h"

namespace contest {

ContestGame game;

void ResetState() {
  game = ContestGame{};
  kit::randomSeed = 0;
}

}  // namespace contest
