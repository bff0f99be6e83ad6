// The key decoder: turns the bytes a terminal sends into the PC's keys. It
// is a pure push parser: it reads nothing and knows no clock; the device
// feeds it bytes and reports silence.
//
// Ordinary keys arrive as their byte (Enter 13, Backspace 8, Esc 27, typed
// characters as code page 437); the cursor, paging and function keys of
// every common terminal arrive as extended keys with the PC's scan codes,
// their Shift, Ctrl and Alt forms as the plain key. Unknown and broken
// sequences are dropped whole; nothing becomes a stray key. A mouse report
// becomes a click (Key::click) when it tells of a pressed button.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "key.h"

namespace kit {

class KeyDecoder {
 public:
  // utf8: the terminal sends UTF-8; otherwise Latin-1. rxvt: the terminal
  // is rxvt, whose Shift-F1 and Shift-F2 send what other terminals send
  // for F11 and F12, so those sequences are read as F1 and F2.
  explicit KeyDecoder(bool utf8 = true, bool rxvt = false)
      : utf8_(utf8), rxvt_(rxvt) {}

  // While a single key is awaited (not a typed line), Esc followed by a
  // digit, 1 to 9 and 0, is F1 to F10: a second way to type the function
  // keys that some terminals keep for their own menus and help. The Esc
  // then waits for its digit until the longer wait has passed.
  void SetEscapeDigits(bool on) { escapeDigits_ = on; }
  bool EscapeDigits() const { return escapeDigits_; }
  // Takes one byte and appends the keys it completes.
  void Feed(uint8_t byte, std::vector<Key>& keys);
  // The terminal has been silent since the last byte for the Esc wait: a
  // pending lone Esc is Esc, a pending incomplete sequence is dropped. With
  // Esc digits on, the first silence leaves a lone Esc waiting for a digit
  // and only the second (after the longer wait) makes it Esc.
  void Timeout(std::vector<Key>& keys);
  // Bytes of an incomplete key are held.
  bool Pending() const { return state_ != State::Ground; }
  // How long a silence settles what is pending: none when nothing is, or
  // when it is held for an answer.
  std::optional<int> SettleWaitMs() const;

  // While on, an incomplete sequence (a lone Esc, a CSI, a terminal
  // string) is held over silences: the terminal was asked a question, and
  // the rest of its answer may still come, however late or cut up.
  void HoldIncomplete(bool on) { hold_ = on; }
  // The answers to the background question the bytes held, since the last
  // call: the color report (OSC 11) and the device attributes (CSI ? c).
  struct Answers {
    bool color = false;
    bool attributes = false;
  };
  Answers TakeAnswers() {
    const Answers answers = answers_;
    answers_ = {};
    return answers;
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
  void EndString();

  bool utf8_;
  bool rxvt_;
  bool escapeDigits_ = false;
  bool hold_ = false;
  Answers answers_;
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

}  // namespace kit
