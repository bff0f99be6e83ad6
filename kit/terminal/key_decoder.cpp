#include "key_decoder.h"

#include <cstdlib>

#include "console_kit.h"
#include "glyphs.h"
#include "mouse_report.h"

namespace kit {

namespace {

constexpr size_t kLongestSequence = 32;
// The 8-bit forms of CSI, of the terminal strings' starts (OSC, DCS, SOS,
// PM, APC) and of the string terminator, as some terminals answer.
constexpr uint8_t kCsi8Bit = 0x9B, kOsc8Bit = 0x9D, kDcs8Bit = 0x90,
                  kSos8Bit = 0x98, kPm8Bit = 0x9E, kApc8Bit = 0x9F,
                  kStringTerminator8Bit = 0x9C;
constexpr uint8_t kF11 = 133, kF12 = 134;
constexpr uint8_t kCancel = 0x18, kSubstitute = 0x1A, kBell = 0x07;
// What a string keeps of itself: enough to read any answer asked for. A
// string longer than kLongestString is no answer: it was typed.
constexpr size_t kStringKept = 64;
constexpr size_t kLongestString = 4096;

Key Extended(uint8_t scan) { return Key{scan, true}; }

// The keys a final letter names after CSI or SS3: the arrows (lower case
// in rxvt's Ctrl and Shift forms), Home and End.
// clang-format off
std::optional<uint8_t> CursorScan(uint8_t final) {
  switch (final) {
    case 'A': case 'a': return scan::Up;
    case 'B': case 'b': return scan::Down;
    case 'C': case 'c': return scan::Right;
    case 'D': case 'd': return scan::Left;
    case 'H': return scan::Home;
    case 'F': return scan::End;
    default: return std::nullopt;
  }
}
// clang-format on

// F1 to F4 as the VT100's PF keys send them, after SS3 or (with a
// modifier) after CSI: the finals P, Q, R and S.
std::optional<uint8_t> PfKeyScan(uint8_t final) {
  if (final < 'P' || final > 'S') return std::nullopt;
  return static_cast<uint8_t>(scan::F1 + (final - 'P'));
}

// "CSI n ~" and rxvt's "CSI n ^", "CSI n $", "CSI n @" (its Ctrl and Shift
// forms) by the number n.
// clang-format off
std::optional<uint8_t> TildeScan(int n) {
  switch (n) {
    case 1: case 7: return scan::Home;
    case 2: return scan::Insert;
    case 3: return scan::Delete;
    case 4: case 8: return scan::End;
    case 5: return scan::PgUp;
    case 6: return scan::PgDn;
    case 11: return scan::F1;
    case 12: return scan::F2;
    case 13: return scan::F3;
    case 14: return scan::F4;
    case 15: return scan::F5;
    case 17: return scan::F6;
    case 18: return scan::F7;
    case 19: return scan::F8;
    case 20: return scan::F9;
    case 21: return scan::F10;
    case 23: return kF11;
    case 24: return kF12;
    // Shift with F3 to F10 on the Linux console and in rxvt.
    case 25: return scan::F3;
    case 26: return scan::F4;
    case 28: return scan::F5;
    case 29: return scan::F6;
    case 31: return scan::F7;
    case 32: return scan::F8;
    case 33: return scan::F9;
    case 34: return scan::F10;
    default: return std::nullopt;
  }
}
// clang-format on

// Esc and a digit: 1 to 9 are F1 to F9, 0 is F10.
std::optional<Key> EscapeDigitKey(uint8_t byte) {
  if (byte >= '1' && byte <= '9') {
    return Extended(static_cast<uint8_t>(scan::F1 + (byte - '1')));
  }
  if (byte == '0') return Extended(scan::F10);
  return std::nullopt;
}

// Alt with a letter or digit: the PC's extended key for it, which the games
// ignore, rather than the plain key. Alt-b and Alt-f are what macOS
// terminals send for Option with Left and Right.
std::optional<Key> AltKey(uint8_t byte) {
  static constexpr uint8_t kLetters[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23,
                                           36, 37, 38, 50, 49, 24, 25, 16, 19,
                                           31, 20, 22, 47, 17, 45, 21, 44};
  if (byte == 'b') return Extended(scan::Left);
  if (byte == 'f') return Extended(scan::Right);
  if (byte >= 'a' && byte <= 'z') return Extended(kLetters[byte - 'a']);
  if (byte >= 'A' && byte <= 'Z') return Extended(kLetters[byte - 'A']);
  if (byte >= '1' && byte <= '9')
    return Extended(static_cast<uint8_t>(120 + byte - '1'));
  if (byte == '0') return Extended(129);
  if (byte == '-') return Extended(130);
  if (byte == '=') return Extended(131);
  return std::nullopt;
}

}  // namespace

void KeyDecoder::Feed(uint8_t byte, std::vector<Key>& keys) {
  switch (state_) {
    case State::Ground: Ground(byte, keys); return;
    case State::Escape: AfterEscape(byte, keys); return;
    case State::EscapeDigit:
      state_ = State::Ground;
      if (std::optional<Key> key = EscapeDigitKey(byte); key && escapeDigits_) {
        keys.push_back(*key);
        return;
      }
      // Not a digit: the Esc stood alone, and this byte is a key of its own.
      keys.push_back(Key{key::Esc, false});
      Ground(byte, keys);
      return;
    case State::Csi: InCsi(byte, keys); return;
    case State::CsiBracket:
      state_ = State::Ground;
      if (byte >= 'A' && byte <= 'E') {
        keys.push_back(Extended(static_cast<uint8_t>(scan::F1 + (byte - 'A'))));
      } else if (byte < 0x20 || byte > 0x7E) {
        Ground(byte, keys);
      }
      return;
    case State::CsiDollar:
      state_ = State::Ground;
      // A final byte makes it a reply with an intermediate "$", not a key.
      if (byte >= 0x40 && byte <= 0x7E) return;
      FinishCsi('$', keys);
      Feed(byte, keys);
      return;
    case State::MouseReport:
      mouseBytes_[mouseBytesTaken_++] = byte;
      if (mouseBytesTaken_ < mouseBytes_.size()) return;
      state_ = State::Ground;
      if (std::optional<MouseClick> click = ClickFromOldReport(
              mouseBytes_[0], mouseBytes_[1], mouseBytes_[2])) {
        keys.push_back(Key(*click));
      }
      return;
    case State::Ss3:
      if ((byte >= '0' && byte <= '9') || byte == ';') {
        if (parameters_.size() < kLongestSequence) parameters_ += char(byte);
      } else if (byte >= 0x40 && byte <= 0x7E) {
        state_ = State::Ground;
        FinishSs3(byte, keys);
      } else {
        state_ = State::Ground;
        if (byte < 0x20 || byte >= 0x7F) Ground(byte, keys);
      }
      return;
    case State::EscapeOther:
      if (byte >= 0x30 && byte <= 0x7E) {
        state_ = State::Ground;  // the final byte: the whole thing goes
      } else if (byte < 0x20 || byte >= 0x7F) {
        state_ = State::Ground;
        Ground(byte, keys);
      }
      return;
    case State::String: InString(byte, keys); return;
    case State::StringEscape:
      // The ESC ends the string, with the backslash of ST or alone (as
      // some terminals end their answers). After it may come a sequence of
      // its own, or a key.
      EndString();
      if (byte == key::Esc) {
        state_ = State::Escape;
      } else if (byte == '[' || byte == ']' || byte == 'P' || byte == 'O' ||
                 byte == 'X' || byte == '^' || byte == '_') {
        AfterEscape(byte, keys);
      } else if (byte != '\\') {
        Ground(byte, keys);
      }
      return;
    case State::Utf8:
      if ((byte & 0xC0) != 0x80) {
        state_ = State::Ground;
        Ground(byte, keys);
        return;
      }
      codePoint_ = (codePoint_ << 6) | (byte & 0x3F);
      if (--continuationLeft_ > 0) return;
      state_ = State::Ground;
      if (codePoint_ < minimum_ || codePoint_ > 0x10FFFF ||
          (codePoint_ >= 0xD800 && codePoint_ <= 0xDFFF)) {
        return;  // overlong or not a character
      }
      if (std::optional<uint8_t> character = Cp437FromUnicode(codePoint_)) {
        keys.push_back(Key{*character, false});
      }
      return;
  }
}

void KeyDecoder::AfterEscape(uint8_t byte, std::vector<Key>& keys) {
  parameters_.clear();
  if (escapeDigits_) {
    if (std::optional<Key> key = EscapeDigitKey(byte)) {
      state_ = State::Ground;
      keys.push_back(*key);
      return;
    }
  }
  switch (byte) {
    case '[': state_ = State::Csi; return;
    case 'O': state_ = State::Ss3; return;
    case key::Esc:
      keys.push_back(Key{key::Esc, false});  // Esc, then a fresh sequence
      return;
    case ']':
    case 'P':
    case 'X':
    case '^':
    case '_': StartString(byte); return;  // terminal answers: never keys
    default: break;
  }
  state_ = State::Ground;
  if (byte >= 0x20 && byte <= 0x2F) {
    state_ = State::EscapeOther;
  } else if (byte > 0x20 && byte < 0x7F) {
    if (std::optional<Key> key = AltKey(byte)) keys.push_back(*key);
  } else {
    // Alt with Enter, Backspace and the like: the key itself.
    Ground(byte, keys);
  }
}

void KeyDecoder::InCsi(uint8_t byte, std::vector<Key>& keys) {
  if (parameters_.empty() && byte == '[') {
    state_ = State::CsiBracket;
  } else if (byte == '$' && !parameters_.empty() &&
             parameters_.find_first_not_of("0123456789;") ==
                 std::string::npos) {
    state_ = State::CsiDollar;
  } else if (byte >= 0x20 && byte <= 0x3F) {
    if (parameters_.size() < kLongestSequence) parameters_ += char(byte);
  } else if (byte == 'M' && parameters_.empty()) {
    state_ = State::MouseReport;
    mouseBytesTaken_ = 0;
  } else if (byte >= 0x40 && byte <= 0x7E) {
    state_ = State::Ground;
    FinishCsi(byte, keys);
  } else if (byte == key::Esc) {
    state_ = State::Escape;  // broken off by a new sequence
  } else if (byte == kCancel || byte == kSubstitute) {
    state_ = State::Ground;
  } else if (byte >= 0x80) {
    state_ = State::Ground;
    Ground(byte, keys);
  } else if (byte < 0x20) {
    Ground(byte, keys);  // a control key inside a sequence acts, and it goes on
  }
}

void KeyDecoder::StartString(uint8_t introducer) {
  parameters_.clear();
  stringKind_ = introducer;
  stringLength_ = 0;
  state_ = State::String;
}

void KeyDecoder::InString(uint8_t byte, std::vector<Key>& keys) {
  if (byte == kBell || byte == kStringTerminator8Bit) {
    EndString();
  } else if (byte == key::Esc) {
    state_ = State::StringEscape;
  } else if (byte == kCancel || byte == kSubstitute) {
    state_ = State::Ground;  // cancelled
  } else if (byte < 0x20 || byte == 0x7F || ++stringLength_ > kLongestString) {
    // No answer holds a control character (Enter, Backspace) or runs this
    // long: the string's start was typed (Alt-] and the like), and what
    // follows is keys again.
    state_ = State::Ground;
    Ground(byte, keys);
  } else if (parameters_.size() < kStringKept) {
    parameters_ += char(byte);
  }
}

void KeyDecoder::EndString() {
  state_ = State::Ground;
  const std::string_view text = parameters_;
  if (stringKind_ == ']' && text.starts_with("11;")) {
    replies_.color = std::string(text.substr(3));  // the background color
  } else if (stringKind_ == ']' && text.starts_with("10;")) {
    replies_.foreground = std::string(text.substr(3));
  } else if (stringKind_ == ']' && text.starts_with("4;") &&
             text.size() < kStringKept) {
    // Whole only: a color cut short would read as another color.
    TakePaletteColors(text.substr(2));
  } else if (stringKind_ == 'P' && text.starts_with("1$r") &&
             text.ends_with(" q")) {
    // The cursor's style, as DECRQSS reports it: "1 $ r n SP q".
    const std::string_view number = text.substr(3, text.size() - 5);
    if (!number.empty() && number.size() <= 2 &&
        number.find_first_not_of("0123456789") == std::string_view::npos) {
      replies_.cursorStyle = std::atoi(std::string(number).c_str());
    }
  }
}

// "index;color", one pair or more, separated by ';'.
void KeyDecoder::TakePaletteColors(std::string_view pairs) {
  while (!pairs.empty()) {
    const size_t first = pairs.find(';');
    if (first == std::string_view::npos) return;
    const size_t second = pairs.find(';', first + 1);
    const std::string_view index = pairs.substr(0, first);
    const std::string_view color = pairs.substr(
        first + 1, second == std::string_view::npos ? std::string_view::npos
                                                    : second - first - 1);
    if (index.empty() || index.size() > 3 ||
        index.find_first_not_of("0123456789") != std::string_view::npos) {
      return;
    }
    const int number = std::atoi(std::string(index).c_str());
    if (number > 255) return;
    replies_.palette.emplace_back(number, std::string(color));
    if (second == std::string_view::npos) return;
    pairs.remove_prefix(second + 1);
  }
}

bool KeyDecoder::InAnswer() const {
  return state_ == State::String || state_ == State::StringEscape ||
         (state_ == State::Csi && PrivateCsi());
}

bool KeyDecoder::PrivateCsi() const {
  return !parameters_.empty() && parameters_[0] >= '<' && parameters_[0] <= '?';
}

void KeyDecoder::Ground(uint8_t byte, std::vector<Key>& keys) {
  const bool afterCarriageReturn = afterCarriageReturn_;
  afterCarriageReturn_ = byte == key::Enter;
  if (byte == key::Esc) {
    state_ = State::Escape;
  } else if (byte == kCsi8Bit) {
    // A terminal's answer in the 8-bit form: never a typed character
    // (neither a UTF-8 start nor a Latin-1 one).
    parameters_.clear();
    state_ = State::Csi;
  } else if (byte == kOsc8Bit || byte == kDcs8Bit) {
    StartString(byte == kOsc8Bit ? ']' : 'P');
  } else if (byte == kSos8Bit || byte == kPm8Bit || byte == kApc8Bit) {
    StartString('X');
  } else if (byte == 0) {
    // Ctrl-Space: a 0 would announce an extended key that never comes.
  } else if (byte == 0x7F || byte == 0x08) {
    keys.push_back(Key{key::Backspace, false});
  } else if (byte == 0x0A) {
    // A pasted line may end in LF or CR LF: either is one Enter.
    if (!afterCarriageReturn) keys.push_back(Key{key::Enter, false});
  } else if (byte < 0x80) {
    keys.push_back(Key{byte, false});
  } else {
    StartUtf8(byte, keys);
  }
}

void KeyDecoder::StartUtf8(uint8_t byte, std::vector<Key>& keys) {
  if (!utf8_) {
    if (std::optional<uint8_t> character = Cp437FromUnicode(byte)) {
      keys.push_back(Key{*character, false});
    }
    return;
  }
  if (byte >= 0xC2 && byte <= 0xDF) {
    continuationLeft_ = 1;
    codePoint_ = byte & 0x1F;
    minimum_ = 0x80;
  } else if (byte >= 0xE0 && byte <= 0xEF) {
    continuationLeft_ = 2;
    codePoint_ = byte & 0x0F;
    minimum_ = 0x800;
  } else if (byte >= 0xF0 && byte <= 0xF4) {
    continuationLeft_ = 3;
    codePoint_ = byte & 0x07;
    minimum_ = 0x10000;
  } else {
    return;  // never the start of a character
  }
  state_ = State::Utf8;
}

void KeyDecoder::FinishCsi(uint8_t final, std::vector<Key>& keys) {
  if (!parameters_.empty() && parameters_[0] == '<') {
    if (std::optional<MouseClick> click = ClickFromExtendedReport(
            std::string_view(parameters_).substr(1), final)) {
      keys.push_back(Key(*click));
    }
    return;
  }
  // Replies and other private sequences (focus, modes) are not keys.
  if (!parameters_.empty() && (parameters_[0] < '0' || parameters_[0] > ';')) {
    if (parameters_[0] == '?' && final == 'c') {
      replies_.fenced = true;
      awaiting_ = false;  // every other answer came before this one
    }
    return;
  }
  for (char c : parameters_) {
    if (c != ';' && (c < '0' || c > '9')) return;
  }
  const bool none = parameters_.empty();
  // The first number. No key has one of more than two digits, and one of
  // more than three is dropped before it is read, so that a huge number
  // cannot wrap round into a key's (2^32 + 1 into Home's 1).
  const size_t digits = parameters_.find(';');
  const std::string_view number =
      std::string_view(parameters_).substr(0, digits);
  if (number.size() > 3) return;
  const int first = number.empty() ? 1 : std::atoi(std::string(number).c_str());
  if (final == 't' && first == 9 && digits != std::string_view::npos) {
    // The screen's size in characters: "CSI 9 ; rows ; columns t".
    const std::string_view rows =
        std::string_view(parameters_).substr(digits + 1);
    const std::string_view count = rows.substr(0, rows.find(';'));
    if (!count.empty() && count.size() <= 5) {
      replies_.screenRows = std::atoi(std::string(count).c_str());
    }
    return;
  }
  if (std::optional<uint8_t> key = CursorScan(final)) {
    keys.push_back(Extended(*key));
    return;
  }
  if (std::optional<uint8_t> key = PfKeyScan(final)) {
    // F1 to F4 with a modifier: "CSI 1;m P". A bare number before R is a
    // cursor position report, which is not a key.
    if (first == 1) keys.push_back(Extended(*key));
    return;
  }
  switch (final) {
    case '~':
    case '^':
    case '$':
    case '@':
      // rxvt's Shift-F1 and Ctrl-Shift-F1 are its F11 and Ctrl-F11, and
      // the same for F2 and F12.
      if (shiftF1SendsF11_ && (final == '~' || final == '^') &&
          (first == 23 || first == 24)) {
        keys.push_back(Extended(first == 23 ? scan::F1 : scan::F2));
        return;
      }
      if (std::optional<uint8_t> key = TildeScan(first); key && !none) {
        keys.push_back(Extended(*key));
      }
      return;
    default: return;
  }
}

void KeyDecoder::FinishSs3(uint8_t final, std::vector<Key>& keys) {
  if (std::optional<uint8_t> key = CursorScan(final)) {
    keys.push_back(Extended(*key));
    return;
  }
  if (std::optional<uint8_t> key = PfKeyScan(final)) {
    keys.push_back(Extended(*key));
    return;
  }
  switch (final) {
    case 'M':
      keys.push_back(Key{key::Enter, false});  // keypad Enter
      return;
    default:
      // The keypad in application mode: digits and operators.
      if (final >= 'j' && final <= 'y') {
        keys.push_back(
            Key{static_cast<uint8_t>("*+,-./0123456789"[final - 'j']), false});
      }
      return;
  }
}

std::optional<int> KeyDecoder::SettleWaitMs() const {
  switch (state_) {
    case State::Ground: return std::nullopt;
    case State::Escape: return awaiting_ ? kAnswerPieceWaitMs : kEscapeWaitMs;
    case State::StringEscape:
    case State::String: return kAnswerPieceWaitMs;
    case State::Csi:
      return awaiting_ || PrivateCsi() ? kAnswerPieceWaitMs : kEscapeWaitMs;
    case State::EscapeDigit:
      return escapeDigits_ ? kEscapeDigitWaitMs : kEscapeWaitMs;
    default: return kEscapeWaitMs;
  }
}

void KeyDecoder::Timeout(std::vector<Key>& keys) {
  switch (state_) {
    case State::Ground: return;
    case State::Escape:
      // While answers are awaited the Esc has waited as long as a digit
      // would have.
      if (escapeDigits_ && !awaiting_) {
        state_ = State::EscapeDigit;
        return;
      }
      keys.push_back(Key{key::Esc, false});
      break;
    case State::EscapeDigit: keys.push_back(Key{key::Esc, false}); break;
    case State::CsiDollar: FinishCsi('$', keys); break;
    case State::StringEscape: EndString(); break;  // ended by a lone ESC
    default: break;
  }
  state_ = State::Ground;
}

void TerminalReplies::Add(const TerminalReplies& later) {
  fenced = fenced || later.fenced;
  if (later.color) color = later.color;
  if (later.screenRows) screenRows = later.screenRows;
  if (later.cursorStyle) cursorStyle = later.cursorStyle;
  if (later.foreground) foreground = later.foreground;
  palette.insert(palette.end(), later.palette.begin(), later.palette.end());
}

}  // namespace kit
