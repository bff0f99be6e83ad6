// The program mirtz: a mine-hunting grid puzzle on the 80 by 50 colour text
// screen.
#pragma once

#include "console_kit.h"

namespace mines {

extern const kit::ProgramDescription kDescription;

// The whole program, from the banner to the goodbye.
void RunProgram();

// Puts the program's state back to how it is at start, so that one process
// can run the program many times.
void ResetState();

}  // namespace mines
