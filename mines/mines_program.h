// The program mirtz: a mine-hunting grid puzzle on the 80 by 50 color text
// screen.
#pragma once

#include "console_kit.h"

namespace mines {

extern const kit::ProgramDescription kDescription;

// The whole program, from the banner to the goodbye.
void RunProgram();

}  // namespace mines
