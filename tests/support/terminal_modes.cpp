/*
 * Follows a program's output as a terminal would, byte by byte, and keeps the modes it switches
 * but not the text it prints. Feed is a state machine that finds the escape sequences and hands
 * each complete CSI sequence to Sequence, which passes private modes and renditions on to their
 * own methods. The state lives in the object, so a sequence may be split over two calls of Feed.
 * LeftChanged then names what is still switched.
 */
#include "terminal_modes.h"

#include <algorithm>
#include <charconv>

namespace pty {

namespace {

constexpr char kEsc = 0x1B;

// An empty or unreadable number counts as 0, so "1;;3" gives 1, 0, 3. An empty string gives a
// single 0, which is why ESC [ m acts as a full reset of the rendition.
std::vector<int> Numbers(std::string_view parameters) {
  std::vector<int> numbers;
  size_t start = 0;
  for (;;) {
    const size_t end = std::min(parameters.find(';', start), parameters.size());
    int value = 0;
    std::from_chars(parameters.data() + start, parameters.data() + end, value);
    numbers.push_back(value);
    if (end == parameters.size()) return numbers;
    start = end + 1;
  }
}

// Keeps each name at most once, so switching on twice is undone by switching off once.
void Set(std::vector<std::string>& set, const std::string& name, bool on) {
  const auto at = std::find(set.begin(), set.end(), name);
  if (on && at == set.end()) set.push_back(name);
  if (!on && at != set.end()) set.erase(at);
}

}  // namespace

void TerminalModes::Feed(std::string_view bytes) {
  for (const char byte : bytes) {
    switch (state_) {
      case State::Text:
        if (byte == kEsc) state_ = State::Escape;
        break;
      case State::Escape:
        parameters_.clear();
        if (byte == '[') {
          state_ = State::Csi;
        } else if (byte == ']' || byte == 'P' || byte == '_' || byte == '^') {
          state_ = State::String;
        } else if (byte == '(' || byte == ')') {
          state_ = State::Charset;
        } else {
          state_ = State::Text;
          // ESC 7, 8, M and D are accepted without a record. A full reset replaces the whole
          // object, so the unknown sequences noted until then go as well.
          if (byte == '=')
            applicationKeypad_ = true;
          else if (byte == '>')
            applicationKeypad_ = false;
          else if (byte == 'c')
            *this = TerminalModes{};  // full reset
          else if (byte != '7' && byte != '8' && byte != 'M' && byte != 'D')
            unknown_.push_back(std::string("ESC ") + byte);
        }
        break;
      case State::Csi:
        // Bytes from 0x40 to 0x7E end a CSI sequence; the others from 0x20 up are gathered as
        // parameters. ESC [ ? 2 5 l arrives in Sequence as "?25" with the final l and hides the
        // cursor.
        if (static_cast<unsigned char>(byte) >= 0x40 &&
            static_cast<unsigned char>(byte) <= 0x7E) {
          state_ = State::Text;
          Sequence(byte, parameters_);
        } else if (static_cast<unsigned char>(byte) >= 0x20) {
          parameters_ += byte;
        } else {
          unknown_.push_back("control byte inside CSI " + parameters_);
          state_ = State::Text;
        }
        break;
      case State::String:
        if (byte == 0x07) state_ = State::Text;
        if (byte == kEsc) state_ = State::StringEscape;
        break;
      case State::StringEscape:
        // A string ends with BEL or with ESC and a backslash; any other byte after the ESC belongs
        // to the string.
        state_ = byte == '\\' ? State::Text : State::String;
        break;
      case State::Charset: state_ = State::Text; break;
    }
  }
}

void TerminalModes::Sequence(char final, std::string_view parameters) {
  if (!parameters.empty() && parameters[0] == '?' &&
      (final == 'h' || final == 'l')) {
    for (int mode : Numbers(parameters.substr(1)))
      PrivateMode(mode, final == 'h');
    return;
  }
  if (!parameters.empty() && parameters[0] == '>') {
    // For final m the second number decides: "4;2" switches modifyOtherKeys on, while "4;0" or "4"
    // alone switches it off.
    if (final == 'u')
      ++keyboardFlagsPushed_;
    else if (final == 'm')
      modifyOtherKeys_ = Numbers(parameters.substr(1)).size() > 1 &&
                         Numbers(parameters.substr(1))[1] != 0;
    else
      unknown_.push_back("CSI " + std::string(parameters) + final);
    return;
  }
  if (!parameters.empty() && parameters[0] == '<' && final == 'u') {
    // Stops at 0, so a pop without a push cannot hide a later push.
    keyboardFlagsPushed_ = std::max(0, keyboardFlagsPushed_ - 1);
    return;
  }
  switch (final) {
    case 'm': Rendition(parameters); return;
    case 'r':
      // No parameters, or rows 1 to 50, mean the whole of a 50-row screen and so no region; "5;20"
      // counts as one.
      scrollRegion_ =
          !parameters.empty() && parameters != "1;50" && parameters != ";";
      return;
    case 'H':
    case 'f':
    case 'A':
    case 'B':
    case 'C':
    case 'D':
    case 'G':
    case 'd':
    case 'J':
    case 'K':
    case 'X':
    case 'S':
    case 'T':
    case 't':
    case 'n':
    case 'c':
    case 'L':
    case 'M':
    case 'P':
    case '@': return;
    default: unknown_.push_back("CSI " + std::string(parameters) + final);
  }
}

void TerminalModes::PrivateMode(int mode, bool on) {
  switch (mode) {
    case 1: applicationCursorKeys_ = on; return;
    case 7: autowrap_ = on; return;
    case 25: cursorVisible_ = on; return;
    case 47:
    case 1047:
    case 1049: alternateScreen_ = on; return;
    case 2004: bracketedPaste_ = on; return;
    case 1004: focusReports_ = on; return;
    case 2026: synchronized_ = on; return;
    case 9:
    case 1000:
    case 1001:
    case 1002:
    case 1003:
    case 1005:
    case 1006:
    case 1015:
    case 1016: {
      // Several mouse modes can be on at once, so each is kept by its number and must be switched
      // off by the same number.
      const auto at = std::find(mouseModes_.begin(), mouseModes_.end(), mode);
      if (on && at == mouseModes_.end()) mouseModes_.push_back(mode);
      if (!on && at != mouseModes_.end()) mouseModes_.erase(at);
      return;
    }
    default: return;  // modes that do not outlive a program worth checking
  }
}

void TerminalModes::Rendition(std::string_view parameters) {
  const std::vector<int> numbers = Numbers(parameters);
  for (size_t i = 0; i < numbers.size(); ++i) {
    const int n = numbers[i];
    if (n == 0) {
      rendition_.clear();
    } else if (n == 1 || n == 2) {
      Set(rendition_, n == 1 ? "bold" : "faint", true);
    } else if (n == 22) {
      // 22 is the one code that ends both bold and faint.
      Set(rendition_, "bold", false);
      Set(rendition_, "faint", false);
    } else if (n >= 3 && n <= 9 && n != 6) {
      // Indexed by the code itself; the empty names fill the places of codes that do not get here.
      static const char* const kNames[] = {
          "",      "", "",        "italic", "underline",
          "blink", "", "reverse", "hidden", "crossed out"};
      Set(rendition_, kNames[n], true);
    } else if (n == 6) {
      Set(rendition_, "blink", true);
    } else if (n >= 23 && n <= 29) {
      // Indexed from 23, so 27 finds "reverse" at place 4.
      static const char* const kNames[] = {"italic",     "underline", "blink",
                                           "",           "reverse",   "hidden",
                                           "crossed out"};
      if (n != 26) Set(rendition_, kNames[n - 23], false);
    } else if ((n >= 30 && n <= 37) || (n >= 90 && n <= 97)) {
      Set(rendition_, "foreground color", true);
    } else if (n == 39) {
      Set(rendition_, "foreground color", false);
    } else if ((n >= 40 && n <= 47) || (n >= 100 && n <= 107)) {
      Set(rendition_, "background color", true);
    } else if (n == 49) {
      Set(rendition_, "background color", false);
    } else if (n == 38 || n == 48) {
      Set(rendition_, n == 38 ? "foreground color" : "background color", true);
      // Steps over the color's own numbers, which would otherwise be read as codes: in "38;5;1;4"
      // the 1 is a palette entry, not bold, and the loop goes on at 4, underline. The other form,
      // "38;2;r;g;b", has four numbers to skip.
      if (i + 1 < numbers.size()) i += numbers[i + 1] == 5 ? 2 : 4;
    }
  }
}

// Autowrap and the cursor are reported when off, the other modes when on. Unknown sequences are
// not part of this list.
std::vector<std::string> TerminalModes::LeftChanged() const {
  std::vector<std::string> changed;
  if (alternateScreen_) changed.push_back("alternate screen");
  if (!autowrap_) changed.push_back("autowrap off");
  if (!cursorVisible_) changed.push_back("cursor hidden");
  if (applicationCursorKeys_) changed.push_back("application cursor keys");
  if (applicationKeypad_) changed.push_back("application keypad");
  if (bracketedPaste_) changed.push_back("bracketed paste");
  if (focusReports_) changed.push_back("focus reports");
  if (synchronized_) changed.push_back("synchronized update pending");
  if (scrollRegion_) changed.push_back("scroll region");
  for (int mode : mouseModes_) {
    changed.push_back("mouse mode " + std::to_string(mode));
  }
  if (keyboardFlagsPushed_ > 0) changed.push_back("keyboard flags pushed");
  if (modifyOtherKeys_) changed.push_back("modifyOtherKeys");
  for (const std::string& attribute : rendition_) {
    changed.push_back("rendition: " + attribute);
  }
  if (state_ != State::Text) changed.push_back("a sequence left unfinished");
  return changed;
}

}  // namespace pty
