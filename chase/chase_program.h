// pelmindo, the city chase: the program as the console kit runs it.
#pragma once

#include "console_kit.h"

namespace chase {

extern const kit::ProgramDescription kDescription;

// The whole program, from the banner to the goodbye.
void RunProgram();

}  // namespace chase
