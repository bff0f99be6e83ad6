// Number input: one number taken from the typed lines.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace kit {

// The most characters of a number's token that are looked at.
inline constexpr size_t kNumberTokenLimit = 32;

// The value of one token: an optional sign, then decimal digits within
// signed 32 bits, or "$" and hexadecimal digits within 32 bits. Nothing
// when the token is not such a number.
std::optional<int32_t> ParseNumber(std::string_view token);

// The text of the run-time error report for a token that is not a number.
inline constexpr std::string_view kInputErrorReport =
    "Runtime error 106 at 0001:0F2C.";

}  // namespace kit
