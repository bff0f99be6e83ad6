// A recorded run of the virtual console shown on a terminal emulator.
#pragma once

#include "virtual_console.h"
#include "vterm_screen.h"

namespace kit_test {

// Feeds the terminal writes of a run that recorded them: those made before
// the script's mark first, then, with the touched cells forgotten, those
// after it. The terminal then shows the end of the run, and Touched tells
// which cells the keys after the mark drew or erased.
void ReplayAroundMark(const kit::VirtualConsole& console, VtermScreen& term);

}  // namespace kit_test
