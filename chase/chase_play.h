// A chase from its set-up to its end: the new city and squad, and the loop
// that reads keys, moves the kops after every counted move and lets them
// run on a 60-millisecond clock once a tank is empty.
#pragma once

namespace chase {

// The player at (1, 1) with nothing carried, both tanks full, no offer.
void ResetPlayer();
// The hidden items, two of each kind and two of money, then the four houses.
void PlaceStock();
// Builds a new city and starts a chase; stock places hidden items and
// houses.
void StartGame(bool stock);
// The chase loop; returns once leaving the program is confirmed.
void RunChase();
// A tank holds no more than one move's worth.
bool TankEmpty();

}  // namespace chase
