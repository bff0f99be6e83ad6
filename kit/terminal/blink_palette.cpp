/*
 * Blinks text by rewriting sixteen palette slots, each switched between its ink's color and the
 * background. Ask requests ink colors not yet known, Take stores what the terminal's replies tell,
 * and Show then appends the palette changes, skipping a slot that already shows the wanted color.
 */
#include "blink_palette.h"

#include "terminal_traits.h"

namespace kit {

namespace {

// A color as "rgb:rr/gg/bb", appended digit by digit.
void AppendColor(const Rgb& rgb, std::string& out) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += "rgb:";
  const uint8_t channels[] = {rgb.red, rgb.green, rgb.blue};
  for (size_t i = 0; i < 3; ++i) {
    if (i > 0) out += '/';
    // High digit first: 175 is 10 * 16 + 15 and gives "af".
    out += kHex[channels[i] >> 4];
    out += kHex[channels[i] & 15];
  }
}

void AppendNumber(int number, std::string& out) {
  // Holds for 0 to 999: 207 gives 2, then 20 % 10 = 0, then 7.
  if (number >= 100) out += static_cast<char>('0' + number / 100);
  if (number >= 10) out += static_cast<char>('0' + number / 10 % 10);
  out += static_cast<char>('0' + number % 10);
}

bool Update(std::optional<Rgb>& known, const std::optional<Rgb>& told) {
  // A reply without a color leaves the known one in place, and a repeated color counts as no
  // change.
  if (!told || known == told) return false;
  known = told;
  return true;
}

}  // namespace

bool BlinkPalette::Take(const TerminalReplies& replies) {
  bool changed = false;
  if (replies.color) changed |= Update(background_, RgbOfColor(*replies.color));
  if (replies.foreground) {
    changed |= Update(foreground_, RgbOfColor(*replies.foreground));
  }
  for (const auto& [index, color] : replies.palette) {
    if (index < 0 || index >= static_cast<int>(entries_.size())) continue;
    changed |= Update(entries_[static_cast<size_t>(index)], RgbOfColor(color));
  }
  return changed;
}

std::optional<Rgb> BlinkPalette::InkColor(const Ink& ink) const {
  if (ink.concealed) return std::nullopt;
  switch (ink.shade.kind) {
    case Shade::Kind::DefaultForeground: return foreground_;
    case Shade::Kind::Palette:
      return entries_[static_cast<size_t>(ink.shade.index & 255)];
    case Shade::Kind::Direct: return ink.shade.rgb;
    case Shade::Kind::NotKnown: break;
  }
  return std::nullopt;
}

bool BlinkPalette::Ready(const Ink& ink) const {
  return background_ && InkColor(ink);
}

void BlinkPalette::Ask(const Ink& ink, std::string& questions) {
  if (ink.concealed) return;
  if (ink.shade.kind == Shade::Kind::DefaultForeground && !foreground_ &&
      !foregroundAsked_) {
    questions += esc::kAskForegroundColor;
    // Set when asking, not when answered, so a terminal that stays silent is asked once.
    foregroundAsked_ = true;
  }
  if (ink.shade.kind == Shade::Kind::Palette) {
    const size_t index = static_cast<size_t>(ink.shade.index & 255);
    if (!entries_[index] && !entryAsked_[index]) {
      questions += esc::AskPaletteColor(static_cast<int>(index));
      entryAsked_[index] = true;
    }
  }
}

void BlinkPalette::Show(int color, const Ink& ink, bool visible,
                        std::string& flips) {
  const std::optional<Rgb> wanted = visible ? InkColor(ink) : background_;
  if (!wanted) return;
  std::optional<Rgb>& shows = shows_[static_cast<size_t>(color & 15)];
  if (shows == wanted) return;
  shows = wanted;
  changed_ |= 1u << (color & 15);
  // The first change opens the sequence and later ones join it after a semicolon; ending it is
  // left to the caller.
  flips += flips.empty() ? esc::kSetPalette : std::string_view(";");
  AppendNumber(kFirstBlinkSlot + (color & 15), flips);
  flips += ';';
  AppendColor(*wanted, flips);
}

void BlinkPalette::Reset() {
  // With nothing recorded as shown, the next Show sends its slot again; learned colors and asked
  // marks stay.
  shows_ = {};
  changed_ = 0;
}

}  // namespace kit
