#include "svg_picture.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "color_map.h"
#include "glyphs.h"

namespace pictures {
namespace {

constexpr int kCellWidth = 9;
constexpr int kCellHeight = 18;
constexpr int kFontSize = 15;
// The text's baseline within its row.
constexpr int kBaseline = 14;

// The PC's 16 text colors as its display showed them: on a dark
// background the terminal shows its own 16, which these stand for.
constexpr std::array<std::string_view, 16> kPcColors = {
    "#000000", "#0000aa", "#00aa00", "#00aaaa", "#aa0000", "#aa00aa",
    "#aa5500", "#aaaaaa", "#555555", "#5555ff", "#55ff55", "#55ffff",
    "#ff5555", "#ff55ff", "#ffff55", "#ffffff"};

// On a light background, the shade the kit sends to a terminal with direct
// color ("38;2;r;g;b"), so the picture shows what the kit's mapping makes.
std::string LightShade(int color) {
  const std::string parameters =
      kit::InkFor(color, kit::Background::Light, kit::ColorDepth::Direct)
          .parameters;
  int red = 0, green = 0, blue = 0;
  std::sscanf(parameters.c_str(), "38;2;%d;%d;%d", &red, &green, &blue);
  constexpr std::string_view kHexDigits = "0123456789abcdef";
  std::string hex = "#";
  for (const int value : {red, green, blue}) {
    hex += kHexDigits[static_cast<std::size_t>(value / 16 % 16)];
    hex += kHexDigits[static_cast<std::size_t>(value % 16)];
  }
  return hex;
}

struct Look {
  std::string background;
  // The terminal's own foreground, for text in the start-up color.
  std::string startupColor;
  std::array<std::string, 16> colors;
};

Look LookOf(kit::Background background) {
  Look look;
  const bool dark = background == kit::Background::Dark;
  look.background = dark ? "#000000" : "#ffffff";
  look.startupColor = dark ? "#d0d0d0" : "#202020";
  for (int color = 0; color < 16; ++color) {
    look.colors[static_cast<std::size_t>(color)] =
        dark ? std::string(kPcColors[static_cast<std::size_t>(color)])
             : LightShade(color);
  }
  return look;
}

const std::string& ColorOf(const Look& look, int color) {
  return color == kit::kStartupColor
             ? look.startupColor
             : look.colors[static_cast<std::size_t>(color)];
}

void AppendEscaped(std::string& out, uint8_t character) {
  switch (character) {
    case '&': out += "&amp;"; break;
    case '<': out += "&lt;"; break;
    case '>': out += "&gt;"; break;
    default: out += kit::GlyphUtf8(character);
  }
}

// One run of non-blank cells in one color, blinking or not, as a text
// element that spans exactly its cells whatever the font's own width. Runs
// end at blanks, so no viewer's handling of spaces can shift a glyph.
struct Run {
  int firstColumn = 0;
  int length = 0;
  int color = 0;
  bool blinks = false;
};

void AppendRun(std::string& out, const kit::VirtualConsole& console,
               const Look& look, int row, const Run& run) {
  out += "<text x=\"" + std::to_string((run.firstColumn - 1) * kCellWidth) +
         "\" y=\"" + std::to_string((row - 1) * kCellHeight + kBaseline) +
         "\" textLength=\"" + std::to_string(run.length * kCellWidth) +
         "\" lengthAdjust=\"spacingAndGlyphs\" fill=\"" +
         ColorOf(look, run.color) + "\"";
  if (run.blinks) out += " class=\"blink\"";
  out += ">";
  for (int column = run.firstColumn; column < run.firstColumn + run.length;
       ++column) {
    AppendEscaped(out, console.CharAt(column, row));
  }
  out += "</text>\n";
}

bool IsBlank(uint8_t character) {
  return character == ' ' || character == 0 || character == 0xFF;
}

void AppendRow(std::string& out, const kit::VirtualConsole& console,
               const Look& look, int row) {
  Run run;
  for (int column = 1; column <= kit::kColumns; ++column) {
    const uint8_t character = console.CharAt(column, row);
    const int color = console.ColorAt(column, row);
    const bool blinks = console.BlinksAt(column, row);
    const bool continues = !IsBlank(character) && run.length > 0 &&
                           color == run.color && blinks == run.blinks;
    if (continues) {
      ++run.length;
      continue;
    }
    if (run.length > 0) AppendRun(out, console, look, row, run);
    run = IsBlank(character) ? Run{} : Run{column, 1, color, blinks};
  }
  if (run.length > 0) AppendRun(out, console, look, row, run);
}

// The PC's cursor: an underline in the color of the cell it stands on.
void AppendCursor(std::string& out, const kit::VirtualConsole& console,
                  const Look& look) {
  const int column = console.CursorColumn();
  const int row = console.CursorRow();
  out += "<rect class=\"blink\" x=\"" +
         std::to_string((column - 1) * kCellWidth) + "\" y=\"" +
         std::to_string(row * kCellHeight - 3) + "\" width=\"" +
         std::to_string(kCellWidth) + "\" height=\"2\" fill=\"" +
         ColorOf(look, console.ColorAt(column, row)) + "\"/>\n";
}

}  // namespace

std::string ColorHex(int color, kit::Background background) {
  return ColorOf(LookOf(background), color);
}

std::string SvgPicture(const kit::VirtualConsole& console,
                       kit::Background background) {
  const Look look = LookOf(background);
  const int width = kit::kColumns * kCellWidth;
  const int height = console.Rows() * kCellHeight;
  std::string out = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
                    std::to_string(width) + "\" height=\"" +
                    std::to_string(height) + "\" viewBox=\"0 0 " +
                    std::to_string(width) + " " + std::to_string(height) +
                    "\">\n";
  // Blinking: 16 frames on and 16 off at 70 frames a second.
  out +=
      "<style>text{font-family:'DejaVu Sans Mono',Menlo,Consolas,monospace;"
      "font-size:" +
      std::to_string(kFontSize) +
      "px}"
      ".blink{animation:blink 0.457s step-end infinite}"
      "@keyframes blink{50%{visibility:hidden}}</style>\n";
  out += "<rect width=\"100%\" height=\"100%\" fill=\"" + look.background +
         "\"/>\n";
  for (int row = 1; row <= console.Rows(); ++row) {
    AppendRow(out, console, look, row);
  }
  AppendCursor(out, console, look);
  out += "</svg>\n";
  return out;
}

}  // namespace pictures
