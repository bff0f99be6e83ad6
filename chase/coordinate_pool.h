// The pool of pre-drawn city coordinates from which hidden items and kops
// take their cells, so that placing them costs no random draws.
#pragma once

#include "chase_state.h"

namespace chase {

// Fills all 7500 entries from the random source (x drawn before y).
void BuildCoordinatePool();

// Hands out the entry at poolCursor and moves the cursor on, from 7500 back
// to 1.
Coordinate NextPoolCoordinate();

}  // namespace chase
