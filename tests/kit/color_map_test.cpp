// The color of each PC color on dark and light backgrounds and where the
// background is not known, in each color depth a terminal offers.
#include "color_map.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace {

using kit::Background;
using kit::ColorDepth;
using kit::Ink;
using kit::InkFor;

struct InkCase {
  Background background;
  ColorDepth depth;
  int color;
  std::string parameters;
  bool bold;
  bool concealed = false;
};

std::ostream& operator<<(std::ostream& out, const InkCase& c) {
  return out << (c.background == Background::Light  ? "light"
                 : c.background == Background::Dark ? "dark"
                                                    : "unknown")
             << " depth " << static_cast<int>(c.depth) << " color " << c.color;
}

}  // namespace

namespace kit {
void PrintTo(const Ink& ink, std::ostream* out) {
  *out << ink.parameters << (ink.bold ? " bold" : "")
       << (ink.concealed ? " concealed" : "");
}
}  // namespace kit

namespace {

TEST(ColorMap, EachColorOnEachBackgroundAndDepth) {
  constexpr Background D = Background::Dark, L = Background::Light,
                       U = Background::Unknown;
  constexpr ColorDepth k8 = ColorDepth::Eight, k16 = ColorDepth::Sixteen,
                       k256 = ColorDepth::Indexed256, kRgb = ColorDepth::Direct;
  const std::vector<InkCase> table = {
      // Dark: the terminal's own 16 in CGA order, whatever it offers.
      {D, k16, 0, "30", false},
      {D, k16, 1, "34", false},
      {D, k16, 2, "32", false},
      {D, k16, 3, "36", false},
      {D, k16, 4, "31", false},
      {D, k16, 5, "35", false},
      {D, k16, 6, "33", false},
      {D, k16, 7, "37", false},
      {D, k16, 8, "90", false},
      {D, k16, 9, "94", false},
      {D, k16, 10, "92", false},
      {D, k16, 11, "96", false},
      {D, k16, 12, "91", false},
      {D, k16, 13, "95", false},
      {D, k16, 14, "93", false},
      {D, k16, 15, "97", false},
      {D, k256, 15, "97", false},
      {D, kRgb, 1, "34", false},
      {D, k8, 7, "37", false},
      {D, k8, 15, "37", true},
      {D, k8, 9, "34", true},
      // Light with 16: bright and dark halves swap.
      {L, k16, 15, "30", false},
      {L, k16, 7, "90", false},
      {L, k16, 8, "37", false},
      {L, k16, 14, "33", false},
      {L, k16, 6, "93", false},
      {L, k16, 1, "94", false},
      {L, k16, 12, "31", false},
      {L, k16, 0, "97", false},
      {L, k8, 15, "30", false},
      {L, k8, 7, "30", true},
      // Light with 256 and direct color: readable shades.
      {L, k256, 15, "38;5;16", false},
      {L, k256, 7, "38;5;238", false},
      {L, k256, 14, "38;5;58", false},
      {L, k256, 0, "38;5;231", false},
      {L, kRgb, 15, "38;2;0;0;0", false},
      {L, kRgb, 7, "38;2;73;73;73", false},
      {L, kRgb, 14, "38;2;69;69;16", false},
      {L, kRgb, 2, "38;2;0;125;0", false},
      // Unknown: white and light grey in the terminal's own foreground,
      // white bold; black hidden; the rest as on dark, in every depth.
      {U, k16, 15, "39", true},
      {U, k16, 7, "39", false},
      {U, k16, 0, "39", false, true},
      {U, k16, 8, "90", false},
      {U, k16, 14, "93", false},
      {U, k16, 1, "34", false},
      {U, k256, 15, "39", true},
      {U, k256, 9, "94", false},
      {U, kRgb, 7, "39", false},
      {U, kRgb, 12, "91", false},
      {U, k8, 15, "39", true},
      {U, k8, 9, "34", true},
  };
  for (const InkCase& c : table) {
    const Ink ink = InkFor(c.color, c.background, c.depth);
    EXPECT_EQ(ink.parameters, c.parameters) << c;
    EXPECT_EQ(ink.bold, c.bold) << c;
    EXPECT_EQ(ink.concealed, c.concealed) << c;
  }
}

// Where the terminal takes each ink's color from is what its parameters
// select, and never one of the blink slots, so setting a slot changes no
// cell but those drawn in it.
TEST(ColorMap, TheShadeIsWhatTheParametersSelect) {
  using Kind = kit::Shade::Kind;
  for (const Background background :
       {Background::Dark, Background::Light, Background::Unknown}) {
    for (const ColorDepth depth :
         {ColorDepth::Eight, ColorDepth::Sixteen, ColorDepth::Indexed256,
          ColorDepth::Direct}) {
      for (int color = 0; color < 16; ++color) {
        const Ink ink = InkFor(color, background, depth);
        const InkCase where{background, depth, color, "", false};
        std::vector<int> numbers;
        for (size_t start = 0; start <= ink.parameters.size();) {
          size_t end = ink.parameters.find(';', start);
          if (end == std::string::npos) end = ink.parameters.size();
          numbers.push_back(
              std::atoi(ink.parameters.substr(start, end - start).c_str()));
          start = end + 1;
        }
        kit::Shade want;
        if (numbers == std::vector<int>{39}) {
          want.kind = Kind::DefaultForeground;
        } else if (numbers.size() == 1 && numbers[0] >= 30 &&
                   numbers[0] <= 37) {
          // A bright color shown as bold: the terminal decides its shade.
          if (!ink.bold) want = {Kind::Palette, numbers[0] - 30, {}};
        } else if (numbers.size() == 1 && numbers[0] >= 90 &&
                   numbers[0] <= 97) {
          want = {Kind::Palette, numbers[0] - 90 + 8, {}};
        } else if (numbers.size() == 3 && numbers[1] == 5) {
          want = {Kind::Palette, numbers[2], {}};
        } else if (numbers.size() == 5 && numbers[1] == 2) {
          want = {Kind::Direct,
                  0,
                  {static_cast<uint8_t>(numbers[2]),
                   static_cast<uint8_t>(numbers[3]),
                   static_cast<uint8_t>(numbers[4])}};
        } else {
          ADD_FAILURE() << where << ": " << ink.parameters;
        }
        EXPECT_TRUE(ink.shade == want) << where << ": " << ink.parameters;
        EXPECT_FALSE(ink.shade.kind == Kind::Palette &&
                     ink.shade.index >= kit::kFirstBlinkSlot &&
                     ink.shade.index < kit::kFirstBlinkSlot + kit::kBlinkSlots)
            << where;
      }
    }
  }
  // A slot's ink points at the slot, bold as the ink it stands for.
  const Ink white = InkFor(15, Background::Unknown, ColorDepth::Sixteen);
  const Ink slot = kit::BlinkSlotInk(15, white);
  EXPECT_EQ(slot.parameters,
            "38;5;" + std::to_string(kit::kFirstBlinkSlot + 15));
  EXPECT_TRUE(slot.bold);
}

// The red, green and blue that a color's parameters select, from the
// 256-color palette's cube and grey ramp or the direct form.
struct Rgb {
  int red, green, blue;
};

Rgb RgbOf(const std::string& parameters) {
  std::vector<int> numbers;
  // The comparison includes the end, so an empty last field still counts as a number. After the
  // last field start becomes size + 1, which ends the loop.
  for (size_t start = 0; start <= parameters.size();) {
    size_t end = parameters.find(';', start);
    if (end == std::string::npos) end = parameters.size();
    numbers.push_back(std::atoi(parameters.substr(start, end - start).c_str()));
    start = end + 1;
  }
  // Five numbers are the direct form 38;2;red;green;blue; the indexed form 38;5;n has three.
  if (numbers.size() == 5) return {numbers[2], numbers[3], numbers[4]};
  EXPECT_EQ(numbers.size(), 3u) << parameters;
  const int n = numbers.back();
  EXPECT_GE(n, 16) << "never one of the 16 the player may have redefined";
  // The grey ramp runs from 232 to 255 in steps of ten: 238 gives 8 + 10 * 6 = 68 in each channel.
  if (n >= 232)
    return {8 + 10 * (n - 232), 8 + 10 * (n - 232), 8 + 10 * (n - 232)};
  static const int kLevels[6] = {0, 0x5f, 0x87, 0xaf, 0xd7, 0xff};
  const int i = n - 16;
  // The cube index is read as three base-6 digits, red first. For 58, i is 42, the digits are 1, 1
  // and 0, and the color is 0x5f, 0x5f, 0: a dark yellow.
  return {kLevels[i / 36], kLevels[i / 6 % 6], kLevels[i % 6]};
}

// Relative luminance from 0 for black to 1 for white. The channels must be made linear before they
// are weighted, since sRGB values do not grow in proportion to light.
double Luminance(Rgb rgb) {
  auto linear = [](int value) {
    const double v = value / 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(rgb.red) + 0.7152 * linear(rgb.green) +
         0.0722 * linear(rgb.blue);
}

// White itself gives 1.05 / 1.05 = 1 and black 1.05 / 0.05 = 21, the two ends of the scale for the
// limits below.
double ContrastWithWhite(Rgb rgb) { return 1.05 / (Luminance(rgb) + 0.05); }

// On white every color but the PC's invisible black can be read, the 16
// stay 16, white is the strongest and light grey stronger than dark grey.
TEST(ColorMap, LightShadesAreReadableAndDistinct) {
  // The depths with 8 and 16 colors are left out because their parameters name palette entries
  // whose actual shades the terminal decides, so no contrast can be computed from them.
  for (ColorDepth depth : {ColorDepth::Indexed256, ColorDepth::Direct}) {
    std::set<std::string> seen;
    for (int color = 0; color < 16; ++color) {
      const Ink ink = InkFor(color, Background::Light, depth);
      EXPECT_FALSE(ink.bold);
      // The set is new for each depth, so a repeat means two of the 16 colors look the same within
      // one depth.
      EXPECT_TRUE(seen.insert(ink.parameters).second)
          << "color " << color << " repeats " << ink.parameters;
      const double contrast = ContrastWithWhite(RgbOf(ink.parameters));
      if (color == 0) {
        EXPECT_LT(contrast, 1.1);
      } else {
        EXPECT_GE(contrast, 3.0) << "color " << color << " " << ink.parameters;
      }
    }
    auto contrastOf = [depth](int color) {
      return ContrastWithWhite(
          RgbOf(InkFor(color, Background::Light, depth).parameters));
    };
    EXPECT_GT(contrastOf(15), 20.0);
    EXPECT_GT(contrastOf(7), contrastOf(8));
    EXPECT_GT(contrastOf(14), contrastOf(6)) << "yellow darker than brown";
    // Color 0 needs no turn here: its contrast is below 1.1 and that of color 8 at least 3.0, as
    // checked above.
    for (int color = 1; color < 8; ++color) {
      EXPECT_GT(contrastOf(color + 8), contrastOf(color))
          << "bright color " << color + 8 << " darker than its dark half";
    }
  }
}

}  // namespace
