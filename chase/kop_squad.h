// The kops: bringing one into play, moving all of them one step, the stop
// rule, re-hiding items they walk over, the capture test and reinforcement.
#pragma once

#include "chase_state.h"

namespace chase {

// At skill 12 every kop chases the player and halts right next to him, like
// the chasers of every other skill, in every game of a run.
inline constexpr uint16_t kKopSkillStopDistance = 1;

// Brings kop n into play on a free cell from the pool; it is not drawn yet.
void SpawnKop(int n);
// Every kop in play takes at most one step, in number order, and is drawn.
void MoveKops();
// The stop rule: the kop stands exactly stopDistance from its target in a
// row or a column.
bool KopAtTarget(int n);
// Ends the chase when two or more kops stand next to the player.
void CheckCapture();
// Counts one move and brings in one more kop when one is due.
void CountMove();

}  // namespace chase
