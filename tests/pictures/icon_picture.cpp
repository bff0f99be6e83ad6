/*
 * Turns a small crop of a console screen into a square grid of 32 by 32 colors, and writes that
 * grid out as SVG text or PNG bytes. DrawIcon lays down the background, has DrawCell paint each
 * character's strokes over it, and draws the frame last. SvgIcon and PngIcon only read the
 * finished grid, so both formats show the same drawing. The SVG keeps the units as rectangles,
 * while the PNG averages them to the requested size in whole numbers and leaves the encoding to
 * PngImage.
 */
#include "icon_picture.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "png_image.h"
#include "svg_picture.h"

namespace pictures {
namespace {

// A cell is 4 units wide and 8 high, as the screen's cells are twice as
// high as wide: 8 columns by 4 rows make the square.
constexpr int kCellUnits = 4;
constexpr int kRowUnits = 8;
constexpr int kColumns = kIconUnits / kCellUnits;
constexpr int kRows = kIconUnits / kRowUnits;

// The glyphs of the games' boards as 3 by 5 pixels, drawn in rows 2 to 6
// of the cell.
struct PixelGlyph {
  uint8_t character;
  // A '#' paints one unit and anything else leaves the background. DrawCell indexes three
  // characters in each row unchecked, so every string must be at least that long.
  std::array<std::string_view, 5> rows;
};

// clang-format off
constexpr std::array<PixelGlyph, 21> kPixelGlyphs = {{
    {'0', {"###", "#.#", "#.#", "#.#", "###"}},
    {'1', {".#.", "##.", ".#.", ".#.", "###"}},
    {'2', {"##.", "..#", ".#.", "#..", "###"}},
    {'3', {"##.", "..#", ".#.", "..#", "##."}},
    {'4', {"#.#", "#.#", "###", "..#", "..#"}},
    {'5', {"###", "#..", "##.", "..#", "##."}},
    {'6', {".##", "#..", "###", "#.#", "###"}},
    {'7', {"###", "..#", ".#.", ".#.", ".#."}},
    {'8', {"###", "#.#", "###", "#.#", "###"}},
    {'9', {"###", "#.#", "###", "..#", "##."}},
    {'*', {"...", "#.#", ".#.", "#.#", "..."}},
    {'.', {"...", "...", "...", "...", ".#."}},
    {'!', {".#.", ".#.", ".#.", "...", ".#."}},
    {'?', {"##.", "..#", ".#.", "...", ".#."}},
    {'/', {"..#", "..#", ".#.", "#..", "#.."}},
    {'P', {"##.", "#.#", "##.", "#..", "#.."}},
    {'T', {"###", ".#.", ".#.", ".#.", ".#."}},
    {'K', {"#.#", "#.#", "##.", "#.#", "#.#"}},
    {'C', {".##", "#..", "#..", "#..", ".##"}},
    {'k', {"#..", "#.#", "##.", "#.#", "#.#"}},
    {'t', {".#.", "###", ".#.", ".#.", ".##"}},
}};
// clang-format on

// The line-drawing glyphs by the arms they reach out with.
struct LineGlyph {
  uint8_t character;
  bool left, right, up, down;
};

constexpr std::array<LineGlyph, 11> kLineGlyphs = {{
    {0xC4, true, true, false, false},  // ─
    {0xB3, false, false, true, true},  // │
    {0xDA, false, true, false, true},  // ┌
    {0xBF, true, false, false, true},  // ┐
    {0xC0, false, true, true, false},  // └
    {0xD9, true, false, true, false},  // ┘
    {0xC3, false, true, true, true},   // ├
    {0xB4, true, false, true, true},   // ┤
    {0xC2, true, true, false, true},   // ┬
    {0xC1, true, true, true, false},   // ┴
    {0xC5, true, true, true, true},    // ┼
}};

// Kept out of the tables because it has neither a pixel pattern nor arms; DrawCell handles it
// after both lookups.
constexpr uint8_t kTripleBar = 0xF0;  // ≡, the board's hidden cells

// Reads the color back from the "#rrggbb" text of ColorHex, so icons use the same palette as that
// function. The parts start at zero, so one that cannot be read stays 0.
Rgb RgbOf(int color, kit::Background background) {
  const std::string hex = ColorHex(color, background);
  unsigned red = 0, green = 0, blue = 0;
  std::sscanf(hex.c_str(), "#%2x%2x%2x", &red, &green, &blue);
  return {static_cast<uint8_t>(red), static_cast<uint8_t>(green),
          static_cast<uint8_t>(blue)};
}

// Keeps a reference to the grid, which must outlive it. Fill does not clip: the whole rectangle
// has to lie inside the 32 by 32 units.
class Canvas {
 public:
  explicit Canvas(IconGrid& grid) : grid_(grid) {}
  void Fill(int x, int y, int width, int height, Rgb color) {
    for (int row = y; row < y + height; ++row) {
      for (int column = x; column < x + width; ++column) {
        grid_[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] =
            color;
      }
    }
  }

 private:
  IconGrid& grid_;
};

// Codes 0 and 0xFF show as empty cells too. Without them here, DrawCell would reach its last case
// and paint a bar for a cell that looks empty.
bool IsBlank(uint8_t character) {
  return character == ' ' || character == 0 || character == 0xFF;
}

// Here x and y are the cell's top left unit, not a screen position. The first match wins, and the
// word bar at the end takes whatever no earlier case claimed, so a new glyph has to be handled
// before it.
void DrawCell(Canvas& canvas, uint8_t character, Rgb color, int x, int y) {
  if (IsBlank(character)) return;
  for (const PixelGlyph& glyph : kPixelGlyphs) {
    if (glyph.character != character) continue;
    for (int row = 0; row < 5; ++row) {
      for (int column = 0; column < 3; ++column) {
        if (glyph.rows[static_cast<std::size_t>(row)]
                      [static_cast<std::size_t>(column)] == '#') {
          // The fourth column of the cell stays empty and separates neighbouring glyphs. For a 'T'
          // in the cell at (4, 8), the top row paints units 4 to 6 at height 10.
          canvas.Fill(x + column, y + 2 + row, 1, 1, color);
        }
      }
    }
    return;
  }
  for (const LineGlyph& glyph : kLineGlyphs) {
    if (glyph.character != character) continue;
    // The joint sits at (1, 4) within the cell and each arm runs from it to the cell's edge, so
    // lines in adjacent cells meet without a gap. For ┌ this paints the joint, units 2 and 3 to
    // its right, and rows 5 to 7 below.
    canvas.Fill(x + 1, y + 4, 1, 1, color);
    if (glyph.left) canvas.Fill(x, y + 4, 1, 1, color);
    if (glyph.right) canvas.Fill(x + 2, y + 4, 2, 1, color);
    if (glyph.up) canvas.Fill(x + 1, y, 1, 4, color);
    if (glyph.down) canvas.Fill(x + 1, y + 5, 1, 3, color);
    return;
  }
  if (character == kTripleBar) {
    for (const int bar : {2, 4, 6})
      canvas.Fill(x, y + bar, kCellUnits, 1, color);
    return;
  }
  // Any other glyph is a letter of a word: at this size words are bars.
  canvas.Fill(x, y + 3, kCellUnits, 4, color);
}

}  // namespace

IconGrid DrawIcon(const kit::VirtualConsole& console,
                  kit::Background background, IconCrop crop) {
  IconGrid grid{};
  Canvas canvas(grid);
  // DrawCell paints only strokes, so the background must cover the whole square before the first
  // cell.
  canvas.Fill(0, 0, kIconUnits, kIconUnits,
              background == kit::Background::Dark ? Rgb{} : Rgb{255, 255, 255});
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      // The crop is given in the console's own coordinates, while column and row count from zero
      // within the icon.
      const int screenColumn = crop.firstColumn + column;
      const int screenRow = crop.firstRow + row;
      DrawCell(canvas, console.CharAt(screenColumn, screenRow),
               RgbOf(console.ColorAt(screenColumn, screenRow), background),
               column * kCellUnits, row * kRowUnits);
    }
  }
  // The frame, in the PC's dark grey.
  const Rgb frame = RgbOf(8, kit::Background::Dark);
  // The frame comes after the cells because it overwrites their outermost units; a line reaching
  // the edge would otherwise cut through it. Its color does not depend on the icon's background.
  canvas.Fill(0, 0, kIconUnits, 1, frame);
  canvas.Fill(0, kIconUnits - 1, kIconUnits, 1, frame);
  canvas.Fill(0, 0, 1, kIconUnits, frame);
  canvas.Fill(kIconUnits - 1, 0, 1, kIconUnits, frame);
  return grid;
}

std::string SvgIcon(const IconGrid& grid) {
  // Holds '#', six hex digits and the terminating zero.
  char hex[8];
  const auto hexOf = [&hex](Rgb color) {
    std::snprintf(hex, sizeof hex, "#%02x%02x%02x", color.red, color.green,
                  color.blue);
    return std::string(hex);
  };
  const std::string units = std::to_string(kIconUnits);
  std::string out =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"128\" "
      "height=\"128\" viewBox=\"0 0 " +
      units + " " + units + "\" shape-rendering=\"crispEdges\">\n";
  // One full-size rectangle in the color just inside the frame stands for all units of that color.
  // The choice affects only the length of the text, since every run of another color is drawn on
  // top.
  out += "<rect width=\"" + units + "\" height=\"" + units + "\" fill=\"" +
         hexOf(grid[1][1]) + "\"/>\n";
  for (int y = 0; y < kIconUnits; ++y) {
    const auto& row = grid[static_cast<std::size_t>(y)];
    int x = 0;
    while (x < kIconUnits) {
      // The index end stops one past the run of equal units. The top row is all frame, so x = 0
      // and end = 32 give a single rectangle of width 32.
      int end = x + 1;
      while (end < kIconUnits && row[static_cast<std::size_t>(end)] ==
                                     row[static_cast<std::size_t>(x)]) {
        ++end;
      }
      if (!(row[static_cast<std::size_t>(x)] == grid[1][1])) {
        out += "<rect x=\"" + std::to_string(x) + "\" y=\"" +
               std::to_string(y) + "\" width=\"" + std::to_string(end - x) +
               "\" height=\"1\" fill=\"" +
               hexOf(row[static_cast<std::size_t>(x)]) + "\"/>\n";
      }
      x = end;
    }
  }
  out += "</svg>\n";
  return out;
}

std::string PngIcon(const IconGrid& grid, int size) {
  // Pixel p spans [p * units, (p + 1) * units) and unit u spans
  // [u * size, (u + 1) * size) on a common scale, so every overlap is a
  // whole number.
  const auto overlap = [size](int pixel, int unit) {
    // At size 48 a pixel is 32 long and a unit 48. Pixel 1 spans 32 to 64, so it overlaps units 0
    // and 1 by 16 each; a negative difference means they do not touch.
    const int start = std::max(pixel * kIconUnits, unit * size);
    const int end = std::min((pixel + 1) * kIconUnits, (unit + 1) * size);
    return std::max(0, end - start);
  };
  std::vector<uint8_t> rgb;
  rgb.reserve(static_cast<std::size_t>(size * size * 3));
  // The weights of one pixel add up to this, 32 * 32 = 1024, at any size, because the units cover
  // the pixel completely.
  const int area = kIconUnits * kIconUnits;
  for (int py = 0; py < size; ++py) {
    for (int px = 0; px < size; ++px) {
      int red = 0, green = 0, blue = 0;
      // The division rounds down to the unit holding the pixel's start, and the loop ends at the
      // first unit starting at or past its end. At size 48, pixel 1 visits units 0 and 1 only.
      for (int uy = py * kIconUnits / size;
           uy < kIconUnits && uy * size < (py + 1) * kIconUnits; ++uy) {
        for (int ux = px * kIconUnits / size;
             ux < kIconUnits && ux * size < (px + 1) * kIconUnits; ++ux) {
          const int weight = overlap(px, ux) * overlap(py, uy);
          const Rgb& unit =
              grid[static_cast<std::size_t>(uy)][static_cast<std::size_t>(ux)];
          red += unit.red * weight;
          green += unit.green * weight;
          blue += unit.blue * weight;
        }
      }
      for (const int sum : {red, green, blue}) {
        // Adding half the area rounds to the nearest value. Pure white gives (261120 + 512) / 1024
        // = 255, so it cannot overflow the byte.
        rgb.push_back(static_cast<uint8_t>((sum + area / 2) / area));
      }
    }
  }
  return PngImage(size, size, rgb);
}

}  // namespace pictures
