// The screen model against a terminal emulator: what a terminal should show
// for a model cell, and what libvterm shows after the kit's bytes.
#pragma once

#include <string>

#include "screen.h"
#include "terminal_traits.h"
#include "vterm_screen.h"

namespace kit_test {

// The ANSI palette entry that shows each CGA color: black 0, blue 4, green
// 2, cyan 6, red 1, magenta 5, brown (ANSI's yellow) 3, light grey 7; dark
// grey 8, light blue 12, light green 10, light cyan 14, light red 9, light
// magenta 13, yellow 11, white 15.
int AnsiPaletteOf(int color);

struct CellLook {
  kit::TerminalTraits traits{};
  bool inPicture = true;     // blinking by redraw unless traits.blinks
  bool blinkVisible = true;  // in the picture: the blink's visible half
};

bool IsBlankGlyph(char32_t glyph);
std::string CodePoint(char32_t glyph);

// The difference between a model cell at (column, row) and what the
// terminal shows there, as text for a failure message; empty when the two
// agree. A blank shows no color, so only the glyph of a blank is compared.
// The colors are those of a dark background, or of one not known.
std::string CellDiff(const kit::Cell& cell, const ShownCell& shown, int column,
                     int row, const CellLook& look = {});

}  // namespace kit_test
