// The program trakorama: a music-tracking contest played out as a
// scrolling transcript.
#pragma once

#include "console_kit.h"

namespace contest {

extern const kit::ProgramDescription kDescription;

// The whole program, from the command-line check to the goodbye.
void RunProgram();

}  // namespace contest
