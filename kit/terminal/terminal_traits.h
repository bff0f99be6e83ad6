// What the terminal the process runs in can do, decided in one place: from
// what the environment and the locale say (read by the device, which may
// make system calls), and then from what the terminal answers when asked.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "color_map.h"

namespace kit {

// What the process finds before it asks the terminal anything.
struct TerminalEnvironment {
  // The environment's variables that are set, by name.
  std::map<std::string, std::string, std::less<>> variables;
  // The C library's character set for the locale the environment names
  // (nl_langinfo(CODESET)); empty where that locale is not installed.
  std::string codeset;
  // Both the keyboard and the output are a terminal, which may be asked.
  bool onTerminal = true;

  // A variable's value; none when it is unset.
  std::optional<std::string_view> Get(std::string_view name) const;
};

struct TerminalTraits {
  bool utf8 = true;           // glyphs as UTF-8; otherwise ASCII stand-ins
  bool brightAsBold = false;  // bright colors as bold + 30-37 (TERM=linux)
  // The colors beyond the eight, when bright ones are not bold.
  ColorDepth colors = ColorDepth::Sixteen;
  Background background = Background::Dark;
  // The player chose the background (CONSOLE_BACKGROUND): no answer
  // changes it, and the terminal is not asked for its color.
  bool backgroundChosen = false;
  // Shift-F1 and Shift-F2 send what other terminals send for F11 and F12
  // (rxvt), so those sequences are read as F1 and F2.
  bool shiftF1SendsF11 = false;
  // The window may be asked to become 80 by 50. Not konsole's: it takes the
  // request into its terminal but not onto its window, which then shows
  // only the bottom rows of the taller terminal, the cursor off its cell.
  bool windowResizable = true;
  // The cursor's shape may be set (DECSCUSR); not on the Linux console,
  // which would print part of the sequence.
  bool cursorShape = true;
  // The cursor style the terminal had (DECSCUSR's number), given back on
  // the way out: 0, its default, unless it told (xterm -uc: 4, underline).
  int cursorStyle = 0;
  // Runs inside a terminal multiplexer, which stands between the program
  // and the terminal it shows in: GNU screen (STY set) or tmux (TMUX set).
  enum class Multiplexer { None, Screen, Tmux };
  Multiplexer multiplexer = Multiplexer::None;
  // TERM unset or dumb: the terminal takes text and line breaks and no
  // escape sequence at all, so it can show a transcript but no picture.
  bool plainText = false;
  // The terminal may keep function keys for itself as it comes (F1 for its
  // help, F10 for its menu), so the games show the second way to type
  // them: every terminal built on VTE (GNOME Terminal, xfce4-terminal, MATE
  // Terminal, Terminator, Tilix, LXTerminal), which marks its children with
  // VTE_VERSION, or a TERM that names VTE or GNOME.
  bool functionKeysMayBeTaken = false;
  // The window is asked to grow once the picture (the alternate screen)
  // shows, and gets its old size back before it is left: VTE, resizing on
  // its own screen a window it grew, may put the cursor back a row too
  // high (GNOME Terminal), so the empty line before the goodbye was lost.
  // Elsewhere the window grows before the picture shows and shrinks once
  // the terminal's own screen is back: xterm, resizing its window while
  // the alternate screen shows, drops the lines of its own screen (seen in
  // xterm 379), so the transcript above the picture was gone. A window too
  // small even for a layout of the picture always grows first.
  bool resizesInPicture = false;
  // The picture's box lines go through the terminal's line-drawing set, one
  // byte each (the DEC special graphics as G1, shifted in and out by SO and
  // SI). Every terminal of the xterm, rxvt, VTE, Konsole, kitty and
  // alacritty families draws it, in UTF-8 too; GNU screen and tmux do as
  // well, but as they draw toward their terminal in their own bytes, it
  // would save nothing there.
  bool lineDrawing = false;
  // Every glyph takes one column, so the cell after one needs no move. Not
  // where the locale is Chinese, Japanese or Korean: there terminals may
  // draw the box lines and the Greek letters two columns wide.
  bool narrowGlyphs = false;
  // The terminal blinks blinking text (SGR 5) itself, so the kit sends a
  // blinking cell once and never redraws it: VTE, Konsole, rxvt-unicode and
  // xterm as they come (xterm while its window has the focus, showing it
  // steady otherwise). kitty and alacritty show it steady, and GNU screen
  // and tmux pass it on to a terminal the kit cannot tell; there the kit
  // draws the blink itself, at each phase of the blink clock.
  bool blinks = false;
  // Where the kit draws the blink, it does so by palette (blink_palette.h):
  // blinking cells are drawn once, in palette entries of their own, and
  // each phase only changes those entries' colors (OSC 4), once the
  // terminal has told the colors they are to take (OSC 4, 10 and 11
  // questions); until then, and everywhere else, it redraws the blinking
  // cells. kitty (0.26) and alacritty (0.11) as their TERM names them (or
  // alacritty's ALACRITTY_WINDOW_ID where it says xterm-256color): both
  // answer the questions and show a changed entry at once in every cell
  // drawn in it. Not in GNU screen or tmux, which stand between the program
  // and the terminal's palette, nor where the terminal is not known.
  bool blinksByPalette = false;
  // The terminal repeats the glyph written last (REP, CSI count b), so a
  // run of one glyph goes as the glyph and a count. Seen in xterm 379, VTE
  // 0.70, Konsole 22.12, kitty 0.26 and alacritty 0.11; not in rxvt-unicode
  // 9.30, and not asked of a multiplexer, which draws in its own bytes.
  bool repeats = false;
  // The terminal reads escape sequences it does not know without showing
  // them, so it may be asked questions (not a hardware terminal, not the
  // Linux console, which print the question's text).
  bool answersQuestions = false;
  // Asked how many rows of its font fit on its screen, the terminal tells
  // (xterm, VTE); rxvt-unicode answers its own window's size instead, and
  // a multiplexer stands between the program and the window.
  bool tellsScreenRows = false;
};

// The traits the environment gives, before any answer.
TerminalTraits TraitsOfEnvironment(const TerminalEnvironment& environment);

// The background a color answer names ("rgb:ffff/ffff/ffff"): light when
// black text stands out on it more than white text would.
std::optional<Background> BackgroundOfColor(std::string_view color);
// The color an answer names, to 8 bits a channel.
std::optional<Rgb> RgbOfColor(std::string_view color);
// The background COLORFGBG ("15;0", "0;default;15") names.
std::optional<Background> BackgroundOfColorFgBg(std::string_view value);

// The terminal answered its background color: the background it names
// counts, unless the player chose one. Every terminal that reports its
// background color takes the 256 indexed colors too, also where TERM names
// plain xterm (Debian's xterm): on a light background they give the
// readable shades that the 16 colors lack.
void TakeColorAnswer(std::string_view color, TerminalTraits& traits);

}  // namespace kit
