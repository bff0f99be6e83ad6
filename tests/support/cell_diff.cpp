#include "cell_diff.h"

#include <cstdio>

#include "glyphs.h"

namespace kit_test {

namespace {

// Swaps bits 0 and 2 of the color and keeps the brightness bit: 3 becomes 6, 9 becomes 12.
constexpr int kPaletteOf[16] = {0, 4,  2,  6,  1, 5,  3,  7,
                                8, 12, 10, 14, 9, 13, 11, 15};

std::string Color(bool isDefault, int palette, bool bold) {
  if (isDefault) return "default";
  return "palette " + std::to_string(palette) + (bold ? " bold" : "");
}

}  // namespace

int AnsiPaletteOf(int color) { return kPaletteOf[color & 15]; }

bool IsBlankGlyph(char32_t glyph) {
  return glyph == 0 || glyph == 0x20 || glyph == 0xA0;
}

std::string CodePoint(char32_t glyph) {
  char text[16];
  std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(glyph));
  return text;
}

std::string CellDiff(const kit::Cell& cell, const ShownCell& shown, int column,
                     int row, const CellLook& look) {
  const kit::TerminalTraits& traits = look.traits;
  const bool blinks = kit::Blinks(cell.attr);
  // The picture's box lines come from the terminal's line-drawing set,
  // where it has one, also without UTF-8.
  const bool lineDrawn = traits.lineDrawing && look.inPicture &&
                         kit::GlyphLineDrawing(cell.character) != 0;
  char32_t want = traits.utf8 || lineDrawn
                      ? kit::GlyphCodePoint(cell.character)
                      : static_cast<char32_t>(kit::GlyphAscii(cell.character));
  // The terminal blinks what the transcript sends, and the picture's cells
  // where it blinks by itself; otherwise the picture blinks by redraw.
  const bool terminalBlinks = !look.inPicture || traits.blinks;
  if (blinks && !look.blinkVisible && !terminalBlinks) want = ' ';
  std::string problem;
  if (IsBlankGlyph(want)) {
    if (!IsBlankGlyph(shown.glyph)) problem = "a blank";
  } else {
    const int color = cell.attr & 15;
    // Where the background is not known, white, light grey and black are
    // the terminal's own foreground, white in bold (black hidden as well,
    // which libvterm does not show).
    const bool ownColor = traits.background == kit::Background::Unknown &&
                          !traits.brightAsBold &&
                          cell.attr != kit::kStartupAttr &&
                          (color == 0 || color == 7 || color == 15);
    const bool wantDefault = cell.attr == kit::kStartupAttr || ownColor;
    const bool wantBold =
        ownColor ? color == 15
                 : traits.brightAsBold && !wantDefault && color >= 8;
    // Bright colors shown as bold take the palette entry of their dark
    // half.
    const int wantPalette = wantDefault           ? -1
                            : traits.brightAsBold ? AnsiPaletteOf(color) % 8
                                                  : AnsiPaletteOf(color);
    const bool wantBlink = terminalBlinks && blinks;
    if (shown.glyph != want || shown.width != 1 ||
        shown.defaultForeground != wantDefault ||
        (!wantDefault && shown.palette != wantPalette) ||
        shown.bold != wantBold || shown.blink != wantBlink) {
      problem = CodePoint(want) + " in " +
                Color(wantDefault, wantPalette, wantBold) +
                (wantBlink ? " blinking" : "");
    }
  }
  if (problem.empty()) return "";
  char where[64];
  std::snprintf(where, sizeof where, "(%d,%d) byte %02X attr %03X: ", column,
                row, cell.character, cell.attr);
  return where + std::string("want ") + problem + ", shows " +
         CodePoint(shown.glyph) + " width " + std::to_string(shown.width) +
         " in " + Color(shown.defaultForeground, shown.palette, shown.bold) +
         (shown.blink ? " blinking" : "") + "\n";
}

}  // namespace kit_test
