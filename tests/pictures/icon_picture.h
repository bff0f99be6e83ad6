// A game's icon, drawn from a corner of its own screen: the cells of a
// crop of eight columns by four rows become a square of 32 by 32 units,
// each glyph drawn in its color in a few strokes that stay readable at the
// sizes of a desktop's menu (digits and the letters the games use on their
// boards as a tiny pixel font, lines as lines, words as bars), inside a
// thin frame like a terminal window's.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "color_map.h"
#include "virtual_console.h"

namespace pictures {

struct IconCrop {
  int firstColumn = 1;
  int firstRow = 1;
};

constexpr int kIconUnits = 32;

struct Rgb {
  uint8_t red = 0, green = 0, blue = 0;
  bool operator==(const Rgb&) const = default;
};

using IconGrid = std::array<std::array<Rgb, kIconUnits>, kIconUnits>;

IconGrid DrawIcon(const kit::VirtualConsole& console,
                  kit::Background background, IconCrop crop);

// The icon as a scalable SVG document, one rectangle per run of a color.
std::string SvgIcon(const IconGrid& grid);

// The icon as a PNG of size by size pixels: each pixel the average of the
// units it covers, so every size is the same drawing.
std::string PngIcon(const IconGrid& grid, int size);

}  // namespace pictures
