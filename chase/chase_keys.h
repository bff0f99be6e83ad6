// The keys of the chase loop and the conditions under which they act.
#pragma once

#include <cstdint>

namespace chase {

// Acts on one key read by the loop; an extended key's scan code is read
// here.
void ActOnKey(uint8_t key);
// While a tank is empty the player has no more moves: only stopping (F9),
// quitting (F10) and a new game (F1) still act, so that a player whom no
// kop can reach is never stuck, and b buys what a shop offers, as the step
// that emptied the tank may have been the step into that shop. Every other
// key waiting is read and dropped; after a key that acts the loop looks at
// the tanks again, so the keys after a purchase that fills them act.
void ActOnKeysWhileTankEmpty();

}  // namespace chase
