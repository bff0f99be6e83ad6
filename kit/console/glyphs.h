// Code page 437: each byte's glyph as Unicode, its ASCII stand-in for
// terminals without UTF-8, and the way back from a typed character.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace kit {

char32_t GlyphCodePoint(uint8_t character);
// The UTF-8 bytes of the glyph; never a control character.
std::string GlyphUtf8(uint8_t character);
// The UTF-8 bytes of a character.
std::string Utf8(char32_t codePoint);
// A printable ASCII character that stands in for the glyph.
char GlyphAscii(uint8_t character);
// The byte that shows the glyph in a terminal's line-drawing set (the DEC
// special graphics: the box's single lines, the shade, a few signs), or 0
// for a glyph the set lacks.
char GlyphLineDrawing(uint8_t character);
// The code page 437 byte that shows this character, if there is one.
// Control characters have none: typed ones arrive as keys, not glyphs.
std::optional<uint8_t> Cp437FromUnicode(char32_t codePoint);

}  // namespace kit
