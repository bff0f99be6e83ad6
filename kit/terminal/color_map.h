// How the PC's 16 colors are shown on a terminal, by the terminal's
// background and the colors it offers.
//
// On a dark background the colors are the terminal's own 16 in the CGA
// order (blue and red swap places), so the player's palette rules. On a
// light background each color keeps the contrast it had against the PC's
// black: bright becomes dark and dark becomes bright (white as black, light
// grey as dark grey, yellow as a dark yellow). With 256 or direct colors
// the shades are chosen to stay readable on white; with 16 the bright and
// dark forms of each color swap places.
//
// Where nothing tells the background, the PC's white and light grey are the
// terminal's own default foreground, which it makes readable on its own
// background whatever that is, white in bold to keep the two apart; the
// PC's black, invisible on the PC, is hidden, in the default background.
// The other colors are those of a dark background.
#pragma once

#include <string>

namespace kit {

enum class Background { Dark, Light, Unknown };

enum class ColorDepth {
  Eight,       // 30-37 only; bright colors as bold (the Linux console)
  Sixteen,     // 30-37 and 90-97
  Indexed256,  // 38;5;n
  Direct,      // 38;2;r;g;b
};

// What selects one foreground color: SGR parameters, whether bold is on,
// and whether the glyph is hidden (SGR 8).
struct Ink {
  std::string parameters;
  bool bold = false;
  bool concealed = false;
  friend bool operator==(const Ink&, const Ink&) = default;
};

// The ink of PC color 0-15.
Ink InkFor(int color, Background background, ColorDepth depth);

}  // namespace kit
