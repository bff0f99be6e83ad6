// The terminal's input parser: turns the bytes a terminal sends into the
// PC's keys, clicks and the terminal's answers to the questions it was
// asked, with one grammar for all of them. It is a pure push parser: it
// reads nothing and knows no clock; the device feeds it bytes and reports
// silence.
//
// Ordinary keys arrive as their byte (Enter 13, Backspace 8, Esc 27, typed
// characters as code page 437); the cursor, paging and function keys of
// every common terminal arrive as extended keys with the PC's scan codes,
// their Shift, Ctrl and Alt forms as the plain key. Unknown and broken
// sequences are dropped whole; nothing becomes a stray key. A mouse report
// becomes a click (Key::click) when it tells of a pressed button.
//
// The forms an answer takes are never keys, whenever they come: a terminal
// string (OSC, DCS and the like, up to its terminator), a CSI with a
// private marker ("CSI ? ... c", the device attributes). Such a sequence is
// held over the silences between the pieces a slow link cuts it into, up
// to kAnswerPieceWaitMs each; what it tells is kept as replies.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "key.h"

namespace kit {

// What the terminal answered: the replies read since they were last taken.
struct TerminalReplies {
  bool fenced = false;  // the device attributes answer came (CSI ? ... c)
  std::optional<std::string> color;  // the background's ("rgb:ffff/ffff/ffff")
  // How many rows of the terminal's font fit on its screen (xterm, VTE).
  std::optional<int> screenRows;
  // The cursor's style, DECSCUSR's number (xterm, VTE).
  std::optional<int> cursorStyle;
  // The default foreground's color, and palette entries' colors, each
  // with its index, in the order they came.
  std::optional<std::string> foreground;
  std::vector<std::pair<int, std::string>> palette;

  // Adds later replies to these: the later of each counts.
  void Add(const TerminalReplies& later);
  bool Any() const {
    return fenced || color || screenRows || cursorStyle || foreground ||
           !palette.empty();
  }
};

class KeyDecoder {
 public:
  // utf8: the terminal sends UTF-8; otherwise Latin-1. shiftF1SendsF11:
  // the terminal's Shift-F1 and Shift-F2 send what other terminals send
  // for F11 and F12 (rxvt), so those sequences are read as F1 and F2.
  explicit KeyDecoder(bool utf8 = true, bool shiftF1SendsF11 = false)
      : utf8_(utf8), shiftF1SendsF11_(shiftF1SendsF11) {}

  // While a single key is awaited (not a typed line), Esc followed by a
  // digit, 1 to 9 and 0, is F1 to F10: a second way to type the function
  // keys that some terminals keep for their own menus and help. The Esc
  // then waits for its digit until the longer wait has passed.
  void SetEscapeDigits(bool on) { escapeDigits_ = on; }
  bool EscapeDigits() const { return escapeDigits_; }
  // Takes one byte and appends the keys it completes.
  void Feed(uint8_t byte, std::vector<Key>& keys);
  // The terminal has been silent since the last byte for SettleWaitMs: a
  // pending lone Esc is Esc, a pending incomplete sequence is dropped. With
  // Esc digits on, the first silence leaves a lone Esc waiting for a digit
  // and only the second (after the longer wait) makes it Esc.
  void Timeout(std::vector<Key>& keys);
  // Bytes of an incomplete key or answer are held.
  bool Pending() const { return state_ != State::Ground; }
  // The bytes held can only be the start of an answer (a terminal string,
  // a CSI with a private marker).
  bool InAnswer() const;
  // How long a silence settles what is pending; none when nothing is.
  std::optional<int> SettleWaitMs() const;

  // The terminal was asked questions whose answers have not all come: what
  // may begin an answer (a lone Esc, a CSI) is held over silences as one
  // that has begun, up to kAnswerPieceWaitMs. The device attributes answer,
  // which a terminal sends after all the others, ends the wait.
  void AwaitAnswers(bool on) { awaiting_ = on; }
  bool AwaitingAnswers() const { return awaiting_; }
  // The replies read since the last call.
  TerminalReplies TakeReplies() {
    const TerminalReplies replies = replies_;
    replies_ = {};
    return replies;
  }

 private:
  enum class State {
    Ground,
    Escape,        // ESC
    EscapeDigit,   // ESC and silence, waiting for a digit
    Csi,           // ESC [
    CsiBracket,    // ESC [ [ (the Linux console's F1 to F5)
    CsiDollar,     // ESC [ n $: rxvt's Shift form, unless a reply goes on
    MouseReport,   // ESC [ M and three bytes (an old-style mouse report)
    Ss3,           // ESC O
    EscapeOther,   // ESC and intermediate bytes (charset designations)
    String,        // ESC ] ESC P ESC X ESC ^ ESC _ up to BEL or ESC backslash
    StringEscape,  // ESC inside a string
    Utf8,
  };

  void Ground(uint8_t byte, std::vector<Key>& keys);
  void AfterEscape(uint8_t byte, std::vector<Key>& keys);
  void InCsi(uint8_t byte, std::vector<Key>& keys);
  void StartUtf8(uint8_t byte, std::vector<Key>& keys);
  void FinishCsi(uint8_t final, std::vector<Key>& keys);
  void FinishSs3(uint8_t final, std::vector<Key>& keys);
  void StartString(uint8_t introducer);
  void InString(uint8_t byte, std::vector<Key>& keys);
  void EndString();
  void TakePaletteColors(std::string_view pairs);
  // A CSI with a private marker: only a terminal sends one.
  bool PrivateCsi() const;

  bool utf8_;
  bool shiftF1SendsF11_;
  bool escapeDigits_ = false;
  bool awaiting_ = false;
  TerminalReplies replies_;
  // The string's kind (its introducer: ']' OSC, 'P' DCS, ...) and length.
  uint8_t stringKind_ = 0;
  size_t stringLength_ = 0;
  State state_ = State::Ground;
  bool afterCarriageReturn_ = false;
  std::string parameters_;
  char32_t codePoint_ = 0;
  int continuationLeft_ = 0;
  char32_t minimum_ = 0;
  std::array<uint8_t, 3> mouseBytes_{};
  size_t mouseBytesTaken_ = 0;
};

// The milliseconds of silence after which a pending Esc stands alone.
inline constexpr int kEscapeWaitMs = 50;
// The milliseconds after an Esc within which a digit makes it a function
// key, while a single key is awaited.
inline constexpr int kEscapeDigitWaitMs = 1000;
// The longest silence between two pieces of one answer: a slow link or a
// multiplexer may cut an answer up.
inline constexpr int kAnswerPieceWaitMs = 1000;

}  // namespace kit
