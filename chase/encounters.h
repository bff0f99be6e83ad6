// What happens to the player on the cell he has just entered: fuel burnt,
// supplies and money picked up, and the visits of the four houses.
#pragma once

namespace chase {

// Takes one move's petrol and coffee from levels still above their use.
void BurnFuel();
// Acts on the value beneath the player.
void Encounter();

}  // namespace chase
