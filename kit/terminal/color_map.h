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

#include <cstdint>
#include <string>

namespace kit {

enum class Background { Dark, Light, Unknown };

enum class ColorDepth {
  Eight,       // 30-37 only; bright colors as bold (the Linux console)
  Sixteen,     // 30-37 and 90-97
  Indexed256,  // 38;5;n
  Direct,      // 38;2;r;g;b
};

struct Rgb {
  uint8_t red = 0, green = 0, blue = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

// Where the terminal takes an ink's color from: its default foreground, an
// entry of its palette (which its configuration may change), or the color
// given itself; not known for a bright color shown as bold, which some
// terminals brighten and some do not.
struct Shade {
  enum class Kind : uint8_t { NotKnown, DefaultForeground, Palette, Direct };
  Kind kind = Kind::NotKnown;
  int index = 0;  // the palette entry (Palette)
  Rgb rgb;        // the color (Direct)
  friend bool operator==(const Shade&, const Shade&) = default;
};

// What selects one foreground color: SGR parameters, whether bold is on,
// whether the glyph is hidden (SGR 8), and where its color comes from.
struct Ink {
  std::string parameters;
  bool bold = false;
  bool concealed = false;
  Shade shade;
  friend bool operator==(const Ink&, const Ink&) = default;
};

// The ink of PC color 0-15.
Ink InkFor(int color, Background background, ColorDepth depth);

// The palette entries blinking cells are drawn in where the kit blinks
// them by palette (blink_palette.h), one for each PC color, from
// kFirstBlinkSlot on. They lie in the 256-color cube where no ink ever
// points (InkFor uses 0-15 and the light shades of kLightIndexed), so
// changing them changes no other cell of the picture; and as the picture
// stands on the alternate screen, which has no scrollback, no earlier text
// in those colors shows while they are changed.
inline constexpr int kFirstBlinkSlot = 200;
inline constexpr int kBlinkSlots = 16;
// The ink that draws PC color `color` in its blink slot, bold as `ink` is.
Ink BlinkSlotInk(int color, const Ink& ink);

}  // namespace kit
