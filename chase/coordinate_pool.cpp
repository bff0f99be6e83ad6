/*
 * Fills a ring of random cells once and deals them out in turn; walls and repeats are among them,
 * so callers test each cell before using it.
 */
#include "coordinate_pool.h"

namespace chase {

void BuildCoordinatePool() {
  // 741 = 13 * 57 and 451 = 11 * 41, so both remainders are uniform.
  for (Coordinate& entry : coordinatePool.entries) {
    entry.x = static_cast<uint16_t>(kit::RandomBelow(741) % kCityColumns + 1);
    entry.y = static_cast<uint16_t>(kit::RandomBelow(451) % kCityRows + 1);
  }
}

Coordinate NextPoolCoordinate() {
  const Coordinate entry =
      coordinatePool.entries[static_cast<size_t>(poolCursor - 1)];
  ++poolCursor;
  if (poolCursor > kPoolSize) poolCursor = 1;
  return entry;
}

}  // namespace chase
