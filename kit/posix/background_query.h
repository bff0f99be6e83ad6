// Whether the terminal's background is light or dark, so the colors can
// keep their contrast.
//
// The player may say so (CONSOLE_BACKGROUND=light or dark). Otherwise the
// terminal is asked for its background color, with a request for its
// device attributes behind the question: every terminal answers that one,
// and in order, so once its answer is in no color answer is still to come
// and a terminal that does not know the question costs no wait. Where no
// color comes, COLORFGBG (set by rxvt and konsole) may tell; otherwise the
// background is taken to be dark.
//
// The same way the terminal is asked how many rows fit on its screen, so
// that a window is not asked to grow past it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "color_map.h"

namespace kit {

// The longest the terminal is given to answer.
inline constexpr int kBackgroundWaitMs = 100;

// What came back from the terminal while it was asked: the answers
// separated from anything typed meanwhile.
struct TerminalReplies {
  bool fenced = false;               // the device attributes answer came
  std::optional<std::string> color;  // the color answer ("rgb:ffff/ffff/ffff")
  // How many rows of the terminal's font fit on its screen (xterm, VTE).
  std::optional<int> screenRows;
  // The cursor's style, DECSCUSR's number (xterm, VTE).
  std::optional<int> cursorStyle;
  // Every other byte, in order, typed keys among them; a reply cut off at
  // the end is here too, for the key decoder to swallow whole.
  std::string typed;
};
TerminalReplies SeparateReplies(std::string_view bytes);

// The background a color answer names: light when black text stands out
// on it more than white text would.
std::optional<Background> BackgroundOfColor(std::string_view color);
// The background COLORFGBG ("15;0", "0;default;15") names.
std::optional<Background> BackgroundOfColorFgBg(std::string_view value);

// The player's choice (CONSOLE_BACKGROUND), else the terminal's answer,
// else COLORFGBG, else dark. Null pointers are unset variables.
Background ChooseBackground(const char* chosen,
                            std::optional<Background> answered,
                            const char* colorFgBg);
// The player's choice alone, when it is one.
std::optional<Background> ChosenBackground(const char* chosen);

// The terminal may be asked: both sides are a terminal, and it is one that
// reads escape sequences without showing them (not dumb, not the Linux
// console, which prints the question's text).
bool MayAskTerminal(int inputFd, int outputFd, const char* term);

// How the question reaches a terminal that can answer it: directly, through
// GNU screen (which answers the device attributes at once itself and
// passes the color question on to the terminal it runs in, whose answer
// comes after), or through tmux (which answers the attributes and not the
// color, but passes a wrapped question on where its passthrough is on).
enum class BackgroundAsking { Directly, ThroughScreen, ThroughTmux };

// Asks the terminal (in raw mode) and waits for its answers, for at most
// kBackgroundWaitMs.
// With askColor the background color, and always the cursor's style.
TerminalReplies AskBackground(int inputFd, int outputFd, bool askColor,
                              BackgroundAsking asking);

// Asks the terminal how many rows of its font fit on its screen, and waits
// for the answer as for the background's.
TerminalReplies AskScreenRows(int inputFd, int outputFd);

}  // namespace kit
