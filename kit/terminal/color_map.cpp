#include "color_map.h"

#include <array>
#include <cstdint>

namespace kit {

namespace {

// CGA color order (blue 1, red 4) onto ANSI order (red 1, blue 4).
constexpr int kAnsiOrder[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// Shades for a white background, each of the PC color's hue and of about
// the contrast it had against black, at least 3:1 so every color can be
// read; the brightest are held at about 10:1 so that their hue still shows.
// Color 0, invisible on the PC's black, is white.
constexpr std::array<Rgb, 16> kLightDirect = {{
    {0xff, 0xff, 0xff},
    {0x83, 0x83, 0xc2},
    {0x00, 0x7d, 0x00},
    {0x00, 0x74, 0x74},
    {0xba, 0x6b, 0x6b},
    {0xb5, 0x5a, 0xb5},
    {0xa8, 0x64, 0x00},
    {0x49, 0x49, 0x49},
    {0x94, 0x94, 0x94},
    {0x63, 0x63, 0xff},
    {0x17, 0x58, 0x17},
    {0x15, 0x51, 0x51},
    {0xbe, 0x3d, 0x3d},
    {0xa5, 0x34, 0xa5},
    {0x45, 0x45, 0x10},
    {0x00, 0x00, 0x00},
}};

// The same shades from the 256-color palette, each color its own entry.
constexpr std::array<int, 16> kLightIndexed = {
    231, 104, 28, 30, 167, 133, 130, 238, 246, 63, 22, 23, 160, 127, 58, 16};

// No ink points into the blink slots.
static_assert([] {
  for (const int index : kLightIndexed) {
    if (index >= kFirstBlinkSlot && index < kFirstBlinkSlot + kBlinkSlots) {
      return false;
    }
  }
  return kFirstBlinkSlot >= 16 && kFirstBlinkSlot + kBlinkSlots <= 256;
}());

// The color of opposite lightness: black and white, light and dark grey
// change places; a hue changes between its dark and its bright form.
int Opposite(int color) {
  const int hue = color & 7;
  return hue == 0 || hue == 7 ? 15 - color : color ^ 8;
}

Shade PaletteShade(int index) { return Shade{Shade::Kind::Palette, index, {}}; }

Ink SixteenColorInk(int color, ColorDepth depth) {
  const bool bright = color >= 8;
  const int ansi = kAnsiOrder[color & 7];
  if (depth == ColorDepth::Eight) {
    return Ink{std::to_string(30 + ansi), bright, false,
               bright ? Shade{} : PaletteShade(ansi)};
  }
  return Ink{std::to_string((bright ? 90 : 30) + ansi), false, false,
             PaletteShade(bright ? ansi + 8 : ansi)};
}

constexpr Shade kDefaultShade{Shade::Kind::DefaultForeground, 0, {}};

// The ink where the background is not known: white, light grey and black
// in the terminal's own default colors, the rest as on dark.
Ink UnknownBackgroundInk(int color, ColorDepth depth) {
  switch (color) {
    case 0: return Ink{"39", false, true, kDefaultShade};
    case 7: return Ink{"39", false, false, kDefaultShade};
    case 15: return Ink{"39", true, false, kDefaultShade};
    default: return SixteenColorInk(color, depth);
  }
}

}  // namespace

Ink InkFor(int color, Background background, ColorDepth depth) {
  color &= 15;
  if (background == Background::Dark) return SixteenColorInk(color, depth);
  if (background == Background::Unknown) {
    return UnknownBackgroundInk(color, depth);
  }
  switch (depth) {
    case ColorDepth::Eight:
    case ColorDepth::Sixteen: return SixteenColorInk(Opposite(color), depth);
    case ColorDepth::Indexed256: {
      const int index = kLightIndexed[static_cast<size_t>(color)];
      return Ink{"38;5;" + std::to_string(index), false, false,
                 PaletteShade(index)};
    }
    case ColorDepth::Direct: {
      const Rgb& rgb = kLightDirect[static_cast<size_t>(color)];
      return Ink{"38;2;" + std::to_string(rgb.red) + ";" +
                     std::to_string(rgb.green) + ";" + std::to_string(rgb.blue),
                 false, false, Shade{Shade::Kind::Direct, 0, rgb}};
    }
  }
  return SixteenColorInk(color, depth);
}

Ink BlinkSlotInk(int color, const Ink& ink) {
  const int slot = kFirstBlinkSlot + (color & 15);
  return Ink{"38;5;" + std::to_string(slot), ink.bold, false,
             PaletteShade(slot)};
}

}  // namespace kit
