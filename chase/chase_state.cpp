/*
 * Defines the globals shared by the whole game and the one routine that resets them all together.
 */
#include "chase_state.h"

namespace chase {

ChaseState state;
kit::CellGrid cityGrid;
CoordinatePool coordinatePool;
uint16_t poolCursor = 0;
KopTable kopTable;
uint16_t movesSinceKop = 0;
LoopState loop;

void ResetState() {
  state = {};
  cityGrid = {};
  coordinatePool = {};
  poolCursor = 0;
  kopTable = {};
  movesSinceKop = 0;
  loop = {};
}

}  // namespace chase
