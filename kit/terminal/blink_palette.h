// Blinking by palette, for a terminal that shows blinking text steady: the
// picture draws the glyphs of a blinking color once, in a palette entry of
// their own (the color's blink slot, color_map.h), and each phase of the
// blink then only sets that entry's color: the ink's color in the visible
// phase, the background's in the other, where the glyph vanishes. A phase
// costs one short string for all the slots in view, instead of every
// blinking cell drawn again.
//
// The colors are those the terminal tells, so a slot shows exactly what
// the same ink shows in the cells that do not blink, whatever the player's
// palette: the background's from the answer to the start-up question (OSC
// 11), the inks' from the answers to the OSC 4 and 10 questions, asked
// only when a blinking cell needs them, at most once each. An ink whose
// color is not known (not told yet, never told, a bright color shown as
// bold, a hidden one), or a background not told (not asked where the
// player chose one), is not blinked by palette: the cells are drawn again
// at each phase, as where no palette is used.
//
// It writes nothing itself: it appends the bytes to strings its presenter
// sends, and keeps what it set, so that the way out gives every slot it
// changed its own color back.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "color_map.h"
#include "escape_sequences.h"
#include "key_decoder.h"

namespace kit {

class BlinkPalette {
 public:
  // Takes the colors the terminal told; true when one is new or changed.
  bool Take(const TerminalReplies& replies);

  // The ink's cells can blink in their slot: the background's color and
  // the ink's are known.
  bool Ready(const Ink& ink) const;
  // Appends the questions for the ink's color, if it is not known and was
  // never asked.
  void Ask(const Ink& ink, std::string& questions);
  // Appends to `flips` what makes color's slot show the ink's color
  // (visible) or the background's, unless the slot shows it already:
  // esc::kSetPalette before the first entry, ';' between entries; the
  // caller ends the string. The ink must be Ready.
  void Show(int color, const Ink& ink, bool visible, std::string& flips);

  // The slots set since they were last given back.
  esc::PaletteEntries Changed() const { return {kFirstBlinkSlot, changed_}; }
  // The slots have their own colors again (the caller sent Changed()'s
  // reset).
  void Reset();
  // What the slots show on the terminal is no longer known: each is set
  // again when next shown.
  void Forget() { shows_ = {}; }

 private:
  std::optional<Rgb> InkColor(const Ink& ink) const;

  std::optional<Rgb> background_;
  std::optional<Rgb> foreground_;
  std::array<std::optional<Rgb>, 256> entries_{};
  bool foregroundAsked_ = false;
  std::array<bool, 256> entryAsked_{};
  // What each slot shows on the terminal, where it was set.
  std::array<std::optional<Rgb>, kBlinkSlots> shows_{};
  uint32_t changed_ = 0;
};

}  // namespace kit
