/*
 * Redraws the changing panel values from the shared state, each as a row of glyphs padded with
 * dots to a fixed width, so a new value covers the old one completely.
 */
#include "gauges.h"

#include <string_view>

#include "chase_state.h"
#include "screen_places.h"

namespace chase {

namespace {
constexpr uint8_t kDotColor = 9;
constexpr uint8_t kFuelColor = 4;
constexpr uint8_t kWarningColor = 140;  // blinking light red
constexpr uint8_t kQuietColor = 12;
constexpr uint8_t kFuelBlock = 0xB1;
constexpr int kGaugePlaces = 8;
constexpr uint16_t kFuelPerBlock = 250;

// count glyphs, then dots to fill the places.
void WriteCount(uint16_t count, int places, uint8_t color, uint8_t glyph) {
  kit::SetColor(color);
  kit::WriteRepeated(count, glyph);
  kit::SetColor(kDotColor);
  // The count must not exceed the places, or the difference wraps to a huge number of dots.
  // Supplies stop at 2 of 2, and a full tank gives 2220 / 250 = 8 of 8.
  kit::WriteRepeated(static_cast<uint16_t>(places - count), '.');
}

// The gauge on the contents row of its box, the warning to its right.
void DrawGauge(const kit::ScreenArea& box, uint16_t level, uint16_t use) {
  const int row = box.row + 1;
  const uint16_t blocks = level / kFuelPerBlock;
  kit::MoveCursor(box.column + 1, row);
  WriteCount(blocks, kGaugePlaces, kFuelColor, kFuelBlock);
  if (!state.running) return;
  kit::MoveCursor(place::kWarningColumn, row);
  // Empty is tested before low because a nearly drained tank meets both conditions. Low begins
  // below 750, where the division gives 2 blocks or fewer.
  if (level <= use) {
    kit::WriteColored(kWarningColor, "(empty!)");
  } else if (blocks <= 2) {
    kit::WriteColored(kWarningColor, "(low!)");
  } else {
    // Eight spaces cover the longer warning, "(empty!)".
    kit::WriteColored(kQuietColor, "        ");
  }
}
}  // namespace

void DrawSupplies() {
  kit::MoveCursor(place::Supplies.column + 1, place::Supplies.row + 1);
  WriteCount(state.money, 2, 2, '$');
  WriteCount(state.matches, 2, 12, 0x13);
  WriteCount(state.bong, 2, 14, 0xC7);
  WriteCount(state.weed, 2, 2, 0xF7);
}

void DrawGauges() {
  DrawSupplies();
  DrawGauge(place::Petrol, state.petrol, state.petrolUse);
  DrawGauge(place::Coffee, state.coffee, state.coffeeUse);
  kit::SetColor(kDotColor);
  kit::MoveCursor(place::kKopCountColumn, place::KopCount.row);
  kit::WriteNumber(state.kopCount, 2);
}

void BlankKopCount() {
  kit::MoveCursor(place::kKopCountColumn, place::KopCount.row);
  kit::WriteText("   ");
}

}  // namespace chase
