// What the process finds about its terminal before asking it anything: the
// environment's variables that tell of the terminal, the locale's character
// set (the C library's character type is set from the environment on the
// way), and whether both sides are a terminal.
#pragma once

#include "terminal_traits.h"

namespace kit {

TerminalEnvironment ReadTerminalEnvironment(int inputFd, int outputFd);

// The traits the environment gives the terminal on these descriptors.
TerminalTraits DetectTerminalTraits(int inputFd, int outputFd);

}  // namespace kit
