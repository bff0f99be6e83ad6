/*
 * Puts the shared chase state into known positions for the tests. OpenCity comes first, because it
 * clears the grid and sets the skill and the pool cursor back; kops and the player are placed
 * after it. Their places are held twice, as coordinates in the state and as markers in the grid,
 * and the helpers here change both together.
 */
#include "chase_test_support.h"

#include "coordinate_pool.h"
#include "gauges.h"
#include "side_panel.h"
#include "skill_table.h"

namespace chase::testing {

void OpenCity() {
  kit::SetScreenMode(50);
  state.baseColor = 9;
  state.skill = 4;
  BuildCoordinatePool();
  poolCursor = 1;
  ClearGrid();
  DrawCity();
  DrawPanel();
}

void SetPoolEntries(std::initializer_list<Coordinate> cells) {
  // The given cells overwrite the front of the pool and the rest of it stays, so the list must not
  // be longer than the pool.
  size_t i = 0;
  for (const Coordinate& place : cells) coordinatePool.entries[i++] = place;
  poolCursor = 1;
}

void ClearKops() {
  for (int k = 1; k <= state.kopCount; ++k) {
    LowerCell(Kop(k).x, Kop(k).y, cell::KopMarker);
    BlankCell(Kop(k).x, Kop(k).y);
  }
  state.kopCount = 0;
}

void MovePlayerMarker(int x, int y) {
  // Only a running chase is taken to have a marker at the old place. PlacePlayer sets running
  // after this call, so a first placement just adds one.
  if (state.running)
    LowerCell(state.playerX, state.playerY, cell::PlayerMarker);
  state.playerX = static_cast<uint16_t>(x);
  state.playerY = static_cast<uint16_t>(y);
  RaiseCell(x, y, cell::PlayerMarker);
}

void PlacePlayer(int x, int y) {
  ApplySkill();
  state.kopCount = 0;
  state.petrol = kFullTank;
  state.coffee = kFullTank;
  MovePlayerMarker(x, y);
  state.running = true;
  DrawAtCell(x, y, 15, 't');
}

void PutKop(int n, int x, int y, uint16_t targetCode, uint16_t stopDistance) {
  KopRecord& kop = Kop(n);
  kop = {static_cast<uint16_t>(x),
         static_cast<uint16_t>(y),
         stopDistance,
         targetCode,
         0,
         0};
  RaiseCell(x, y, cell::KopMarker);
  // The count only grows: placing kop 2 and then kop 1 leaves it at 2.
  if (state.kopCount < n) state.kopCount = static_cast<uint16_t>(n);
}

int CountCells(uint16_t low, uint16_t high) {
  int count = 0;
  for (int x = 1; x <= kCityColumns; ++x) {
    for (int y = 1; y <= kCityRows; ++y) {
      const uint16_t value = CellAt(x, y);
      if (value >= low && value <= high) ++count;
    }
  }
  return count;
}

}  // namespace chase::testing
