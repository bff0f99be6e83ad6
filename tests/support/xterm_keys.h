// The keys as an xterm sends them, for tests that type into a program.
#pragma once

#include <string_view>

namespace kit_test::keys {

// F1 to F3 are ESC O and a letter, the later keys ESC [ number ~. The numbers have gaps: F5 is 15,
// but F8 is 19.
inline constexpr std::string_view kF1 = "\x1bOP";
inline constexpr std::string_view kF2 = "\x1bOQ";
inline constexpr std::string_view kF3 = "\x1bOR";
inline constexpr std::string_view kF5 = "\x1b[15~";
inline constexpr std::string_view kF8 = "\x1b[19~";
inline constexpr std::string_view kF9 = "\x1b[20~";
inline constexpr std::string_view kF10 = "\x1b[21~";
// These are the forms for normal cursor keys; application mode sends ESC O instead of ESC [.
inline constexpr std::string_view kUp = "\x1b[A";
inline constexpr std::string_view kDown = "\x1b[B";
inline constexpr std::string_view kRight = "\x1b[C";
inline constexpr std::string_view kLeft = "\x1b[D";
inline constexpr std::string_view kHome = "\x1b[H";
inline constexpr std::string_view kEnd = "\x1b[F";
// Control bytes keep the character's low five bits: C, 0x43, gives 0x03.
inline constexpr std::string_view kCtrlC = "\x03";
inline constexpr std::string_view kCtrlBackslash = "\x1c";
inline constexpr std::string_view kCtrlZ = "\x1a";

}  // namespace kit_test::keys
