#include "svg_picture.h"

#include <array>
#include <cstdint>
#include <string_view>

#include "glyphs.h"

namespace pictures {
namespace {

constexpr int kCellWidth = 9;
constexpr int kCellHeight = 18;
constexpr int kFontSize = 15;
// The text's baseline within its row.
constexpr int kBaseline = 14;

// The PC's 16 text colours as its display showed them.
constexpr std::array<std::string_view, 16> kPcColours = {
    "#000000", "#0000aa", "#00aa00", "#00aaaa", "#aa0000", "#aa00aa",
    "#aa5500", "#aaaaaa", "#555555", "#5555ff", "#55ff55", "#55ffff",
    "#ff5555", "#ff55ff", "#ffff55", "#ffffff"};

struct Look {
  std::string_view background;
  // The terminal's own foreground, for text in the start-up colour.
  std::string_view startupColour;
};

Look LookOf(Background background) {
  return background == Background::Dark ? Look{"#000000", "#d0d0d0"}
                                        : Look{"#ffffff", "#202020"};
}

std::string_view ColourOf(const Look& look, int colour) {
  return colour == kit::kStartupColour ? look.startupColour
                                       : kPcColours[colour];
}

void AppendEscaped(std::string& out, uint8_t character) {
  switch (character) {
    case '&':
      out += "&amp;";
      break;
    case '<':
      out += "&lt;";
      break;
    case '>':
      out += "&gt;";
      break;
    default:
      out += kit::GlyphUtf8(character);
  }
}

// One run of non-blank cells in one colour, blinking or not, as a text
// element that spans exactly its cells whatever the font's own width. Runs
// end at blanks, so no viewer's handling of spaces can shift a glyph.
struct Run {
  int firstColumn = 0;
  int length = 0;
  int colour = 0;
  bool blinks = false;
};

void AppendRun(std::string& out, const kit::VirtualConsole& console,
               const Look& look, int row, const Run& run) {
  out += "<text x=\"" + std::to_string((run.firstColumn - 1) * kCellWidth) +
         "\" y=\"" + std::to_string((row - 1) * kCellHeight + kBaseline) +
         "\" textLength=\"" + std::to_string(run.length * kCellWidth) +
         "\" lengthAdjust=\"spacingAndGlyphs\" fill=\"" +
         std::string(ColourOf(look, run.colour)) + "\"";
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
    const int colour = console.ColourAt(column, row);
    const bool blinks = console.BlinksAt(column, row);
    const bool continues = !IsBlank(character) && run.length > 0 &&
                           colour == run.colour && blinks == run.blinks;
    if (continues) {
      ++run.length;
      continue;
    }
    if (run.length > 0) AppendRun(out, console, look, row, run);
    run = IsBlank(character) ? Run{} : Run{column, 1, colour, blinks};
  }
  if (run.length > 0) AppendRun(out, console, look, row, run);
}

// The PC's cursor: an underline in the colour of the cell it stands on.
void AppendCursor(std::string& out, const kit::VirtualConsole& console,
                  const Look& look) {
  const int column = console.CursorColumn();
  const int row = console.CursorRow();
  out += "<rect class=\"blink\" x=\"" +
         std::to_string((column - 1) * kCellWidth) + "\" y=\"" +
         std::to_string(row * kCellHeight - 3) + "\" width=\"" +
         std::to_string(kCellWidth) + "\" height=\"2\" fill=\"" +
         std::string(ColourOf(look, console.ColourAt(column, row))) + "\"/>\n";
}

}  // namespace

std::string SvgPicture(const kit::VirtualConsole& console,
                       Background background) {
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
  out += "<rect width=\"100%\" height=\"100%\" fill=\"" +
         std::string(look.background) + "\"/>\n";
  for (int row = 1; row <= console.Rows(); ++row) {
    AppendRow(out, console, look, row);
  }
  AppendCursor(out, console, look);
  out += "</svg>\n";
  return out;
}

}  // namespace pictures
