// What the terminal the process runs in can show, from the locale and TERM.
#pragma once

#include "color_map.h"

namespace kit {

struct TerminalTraits {
  bool utf8 = true;           // glyphs as UTF-8; otherwise ASCII stand-ins
  bool brightAsBold = false;  // bright colors as bold + 30-37 (TERM=linux)
  // The colors beyond the eight, when bright ones are not bold.
  ColorDepth colors = ColorDepth::Sixteen;
  Background background = Background::Dark;
  bool rxvt = false;  // Shift-F1 and Shift-F2 send xterm's F11 and F12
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
  // blinking cell once and never redraws it: VTE, Konsole and rxvt-unicode
  // as they come. xterm, kitty and alacritty show it steady, and GNU screen
  // and tmux pass it on to a terminal the kit cannot tell.
  bool blinks = false;
};

// Sets the C library's character type from the environment and reads the
// traits of the terminal from it and from TERM.
TerminalTraits DetectTerminalTraits();

}  // namespace kit
