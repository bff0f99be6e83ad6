// The keys of the chase loop and the conditions under which they act.
#pragma once

#include <cstdint>

namespace chase {

// Acts on one key read by the loop; an extended key's scan code is read
// here.
void ActOnKey(uint8_t key);
// While a tank is empty the player has no more moves: only stopping (F9)
// and quitting (F10) still act, so that a player whom no kop can reach is
// never stuck. Every other key waiting is read and dropped.
void ActOnKeysWhileTankEmpty();

}  // namespace chase
