// How a window smaller than 80 by 50 shows the chase: the side panel packed
// into the window's top rows, the city scrolling below it around the
// player, the speech and status rows at the bottom.
#pragma once

#include "console_kit.h"

namespace chase {

kit::SmallWindowLayout SmallWindowLayout(int windowColumns, int windowRows);

}  // namespace chase
