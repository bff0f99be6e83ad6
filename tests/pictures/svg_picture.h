// A picture of the PC text screen as an SVG file: each cell's glyph as
// monospaced text in its color, on the background of a dark or a light
// terminal, with blinking cells blinking on the PC's rhythm.
#pragma once

#include <string>

#include "color_map.h"
#include "virtual_console.h"

namespace pictures {

// The shade a picture shows color 0 to 15 (or kit::kStartupColor) in, as
// "#rrggbb".
std::string ColorHex(int color, kit::Background background);

// The screen the console shows now, as a whole SVG document.
std::string SvgPicture(const kit::VirtualConsole& console,
                       kit::Background background);

}  // namespace pictures
