// The player's moves on the city: a step, the tunnel hop along street row
// 21, and the F3 display of the neighbouring cell values.
#pragma once

namespace chase {

enum class TunnelEnd { Left, Right };

// Draws the player on his cell and marks the cell as his.
void PutPlayerOn();

// One step to a neighbouring cell, then fuel and the encounter there.
void MovePlayer(int dx, int dy);
// True when the player stands at the tunnel's other end and may hop to the
// given end of street row 21.
bool CanHopTo(TunnelEnd end);
// The hop through the frame openings to the given end of street row 21.
void TunnelHop(TunnelEnd end);
// The values of the cells above, right of, below and left of the player at
// (50, 1); a neighbour outside the city shows as "-".
void ShowNeighbourCodes();

}  // namespace chase
