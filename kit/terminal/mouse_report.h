// Mouse reports as terminals send them while mouse reporting is on, read
// into the click they tell of. Only a press of a button is a click: a
// release, a drag, the wheel and anything out of range or malformed is
// nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "key.h"

namespace kit {

// The old form, ESC [ M and three bytes: 32 plus the button code, 32 plus
// the column, 32 plus the row.
std::optional<MouseClick> ClickFromOldReport(uint8_t button, uint8_t column,
                                             uint8_t row);

// The extended form, ESC [ < b ; x ; y and M for a press or m for a
// release; parameters is what stands between "<" and the final byte.
std::optional<MouseClick> ClickFromExtendedReport(std::string_view parameters,
                                                  uint8_t final);

}  // namespace kit
