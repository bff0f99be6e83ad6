// The key decoder: the bytes each terminal sends for a key, and what the
// program gets from them. Every table is fed row by row into a fresh
// decoder and also as one stream, so no row leaves state behind.
#include "key_decoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "console_kit.h"
#include "device.h"
#include "printable_bytes.h"

namespace {

using kit::Key;
using kit::KeyDecoder;
using kit_test::PrintableBytes;
namespace scan = kit::scan;

constexpr uint8_t kF11 = 133, kF12 = 134;

Key Ext(uint8_t scanCode) { return Key{scanCode, true}; }
Key Chr(uint8_t code) { return Key{code, false}; }
const Key kEnter = Chr(13), kBackspace = Chr(8), kEscape = Chr(27);

// ESC and the rest, so no escape byte hides inside a literal.
std::string Esc(std::string_view rest) { return "\x1b" + std::string(rest); }

Key Click(kit::MouseClick::Button button, int column, int row) {
  return Key(kit::MouseClick{button, column, row});
}
constexpr auto kLeft = kit::MouseClick::Button::Left;
constexpr auto kMiddle = kit::MouseClick::Button::Middle;
constexpr auto kRight = kit::MouseClick::Button::Right;

std::string Describe(const std::vector<Key>& keys) {
  std::string text;
  for (const Key& key : keys) {
    if (!text.empty()) text += ' ';
    if (key.click) {
      const char* buttons[] = {"left", "middle", "right"};
      text += std::string(buttons[static_cast<int>(key.click->button)]) + "@" +
              std::to_string(key.click->column) + "," +
              std::to_string(key.click->row);
    } else if (key.extended) {
      text += "scan" + std::to_string(key.code);
    } else if (key.code > 0x20 && key.code < 0x7F) {
      text += '\'';
      text += static_cast<char>(key.code);
      text += '\'';
    } else {
      text += std::to_string(key.code);
    }
  }
  return "[" + text + "]";
}

struct KeyCase {
  const char* terminal;  // who sends it, and which key
  std::string bytes;
  std::vector<Key> keys;
};

std::ostream& operator<<(std::ostream& out, const KeyCase& c) {
  return out << c.terminal << ": " << PrintableBytes(c.bytes);
}

// Feeds the bytes with nothing in between, as one read delivers them.
std::vector<Key> Decode(KeyDecoder& decoder, std::string_view bytes) {
  std::vector<Key> keys;
  for (unsigned char byte : bytes) decoder.Feed(byte, keys);
  return keys;
}

// Each row alone, with no silence afterwards: a complete key must come out
// at once and leave nothing pending. Then all rows as one stream.
void ExpectTable(const std::vector<KeyCase>& table, bool utf8 = true) {
  std::string stream;
  std::vector<Key> streamKeys;
  for (const KeyCase& c : table) {
    KeyDecoder decoder(utf8);
    std::vector<Key> keys;
    // Byte by byte, each byte's keys taken away before the next comes.
    for (unsigned char byte : c.bytes) {
      std::vector<Key> fromByte;
      decoder.Feed(byte, fromByte);
      keys.insert(keys.end(), fromByte.begin(), fromByte.end());
    }
    EXPECT_EQ(Describe(keys), Describe(c.keys)) << c;
    EXPECT_FALSE(decoder.Pending()) << c;
    stream += c.bytes;
    streamKeys.insert(streamKeys.end(), c.keys.begin(), c.keys.end());
  }
  KeyDecoder decoder(utf8);
  EXPECT_EQ(Describe(Decode(decoder, stream)), Describe(streamKeys))
      << "the whole table as one stream";
  EXPECT_FALSE(decoder.Pending());
}

TEST(KeyDecoder, CursorAndPagingKeysOfEveryTerminal) {
  ExpectTable({
      // xterm, VTE, Konsole, Windows Terminal, iTerm2 in normal cursor mode.
      {"xterm Up", Esc("[A"), {Ext(scan::Up)}},
      {"xterm Down", Esc("[B"), {Ext(scan::Down)}},
      {"xterm Right", Esc("[C"), {Ext(scan::Right)}},
      {"xterm Left", Esc("[D"), {Ext(scan::Left)}},
      {"xterm Home", Esc("[H"), {Ext(scan::Home)}},
      {"xterm End", Esc("[F"), {Ext(scan::End)}},
      {"xterm PgUp", Esc("[5~"), {Ext(scan::PgUp)}},
      {"xterm PgDn", Esc("[6~"), {Ext(scan::PgDn)}},
      {"xterm Insert", Esc("[2~"), {Ext(scan::Insert)}},
      {"xterm Delete", Esc("[3~"), {Ext(scan::Delete)}},
      // The same terminals in application cursor mode.
      {"xterm app Up", Esc("OA"), {Ext(scan::Up)}},
      {"xterm app Down", Esc("OB"), {Ext(scan::Down)}},
      {"xterm app Right", Esc("OC"), {Ext(scan::Right)}},
      {"xterm app Left", Esc("OD"), {Ext(scan::Left)}},
      {"xterm app Home", Esc("OH"), {Ext(scan::Home)}},
      {"xterm app End", Esc("OF"), {Ext(scan::End)}},
      // Linux console, tmux, GNU screen, PuTTY: Home and End by number.
      {"Linux console Home", Esc("[1~"), {Ext(scan::Home)}},
      {"Linux console End", Esc("[4~"), {Ext(scan::End)}},
      {"tmux Home", Esc("[1~"), {Ext(scan::Home)}},
      {"GNU screen End", Esc("[4~"), {Ext(scan::End)}},
      {"PuTTY Home", Esc("[1~"), {Ext(scan::Home)}},
      {"PuTTY End", Esc("[4~"), {Ext(scan::End)}},
      // rxvt-unicode.
      {"rxvt Home", Esc("[7~"), {Ext(scan::Home)}},
      {"rxvt End", Esc("[8~"), {Ext(scan::End)}},
      {"rxvt PgUp", Esc("[5~"), {Ext(scan::PgUp)}},
      {"rxvt PgDn", Esc("[6~"), {Ext(scan::PgDn)}},
      // macOS Terminal sends these only with Shift; plain they scroll.
      {"macOS Terminal Shift-Home", Esc("[H"), {Ext(scan::Home)}},
      {"macOS Terminal Shift-End", Esc("[F"), {Ext(scan::End)}},
      {"macOS Terminal Shift-PgUp", Esc("[5~"), {Ext(scan::PgUp)}},
      {"macOS Terminal Shift-PgDn", Esc("[6~"), {Ext(scan::PgDn)}},
  });
}

TEST(KeyDecoder, FunctionKeysOfEveryTerminal) {
  ExpectTable({
      // xterm, VTE, Konsole, Windows Terminal, macOS Terminal.
      {"xterm F1", Esc("OP"), {Ext(scan::F1)}},
      {"xterm F2", Esc("OQ"), {Ext(scan::F2)}},
      {"xterm F3", Esc("OR"), {Ext(scan::F3)}},
      {"xterm F4", Esc("OS"), {Ext(scan::F4)}},
      {"xterm F5", Esc("[15~"), {Ext(scan::F5)}},
      {"xterm F6", Esc("[17~"), {Ext(scan::F6)}},
      {"xterm F7", Esc("[18~"), {Ext(scan::F7)}},
      {"xterm F8", Esc("[19~"), {Ext(scan::F8)}},
      {"xterm F9", Esc("[20~"), {Ext(scan::F9)}},
      {"xterm F10", Esc("[21~"), {Ext(scan::F10)}},
      {"xterm F11, the PC's code", Esc("[23~"), {Ext(kF11)}},
      {"xterm F12, the PC's code", Esc("[24~"), {Ext(kF12)}},
      // rxvt-unicode and PuTTY: F1 to F4 by number.
      {"rxvt F1", Esc("[11~"), {Ext(scan::F1)}},
      {"rxvt F2", Esc("[12~"), {Ext(scan::F2)}},
      {"PuTTY F3", Esc("[13~"), {Ext(scan::F3)}},
      {"PuTTY F4", Esc("[14~"), {Ext(scan::F4)}},
      // The Linux console: F1 to F5 after a second bracket.
      {"Linux console F1", Esc("[[A"), {Ext(scan::F1)}},
      {"Linux console F2", Esc("[[B"), {Ext(scan::F2)}},
      {"Linux console F3", Esc("[[C"), {Ext(scan::F3)}},
      {"Linux console F4", Esc("[[D"), {Ext(scan::F4)}},
      {"Linux console F5", Esc("[[E"), {Ext(scan::F5)}},
      {"Linux console F6", Esc("[17~"), {Ext(scan::F6)}},
      {"Linux console F10", Esc("[21~"), {Ext(scan::F10)}},
  });
}

TEST(KeyDecoder, ModifiedKeysActAsThePlainKey) {
  ExpectTable({
      // xterm's modifier parameter (also tmux, screen, VTE, Konsole,
      // Windows Terminal): 2 Shift, 3 Alt, 5 Ctrl, 9 and up Meta.
      {"xterm Shift-Up", Esc("[1;2A"), {Ext(scan::Up)}},
      {"xterm Ctrl-Down", Esc("[1;5B"), {Ext(scan::Down)}},
      {"xterm Alt-Right", Esc("[1;3C"), {Ext(scan::Right)}},
      {"xterm Ctrl-Alt-Left", Esc("[1;7D"), {Ext(scan::Left)}},
      {"xterm Meta-Up", Esc("[1;9A"), {Ext(scan::Up)}},
      {"xterm Shift-Home", Esc("[1;2H"), {Ext(scan::Home)}},
      {"xterm Ctrl-Shift-End", Esc("[1;6F"), {Ext(scan::End)}},
      {"xterm Ctrl-PgUp", Esc("[5;5~"), {Ext(scan::PgUp)}},
      {"xterm Shift-PgDn", Esc("[6;2~"), {Ext(scan::PgDn)}},
      {"xterm Ctrl-Delete", Esc("[3;5~"), {Ext(scan::Delete)}},
      {"xterm Shift-F1", Esc("[1;2P"), {Ext(scan::F1)}},
      {"xterm Ctrl-F2", Esc("[1;5Q"), {Ext(scan::F2)}},
      {"xterm Alt-F3", Esc("[1;3R"), {Ext(scan::F3)}},
      {"xterm Ctrl-Shift-F4", Esc("[1;6S"), {Ext(scan::F4)}},
      {"xterm Shift-F5", Esc("[15;2~"), {Ext(scan::F5)}},
      {"xterm Ctrl-F6", Esc("[17;5~"), {Ext(scan::F6)}},
      {"xterm Alt-F10", Esc("[21;3~"), {Ext(scan::F10)}},
      {"tmux Ctrl-Up", Esc("[1;5A"), {Ext(scan::Up)}},
      {"GNU screen Shift-Left", Esc("[1;2D"), {Ext(scan::Left)}},
      {"Windows Terminal Ctrl-Home", Esc("[1;5H"), {Ext(scan::Home)}},
      {"Windows Terminal Alt-F1", Esc("[1;3P"), {Ext(scan::F1)}},
      {"macOS Terminal Shift-Left", Esc("[1;2D"), {Ext(scan::Left)}},
      // The legacy form, modifier first (xterm modifyCursorKeys=0, macOS
      // Terminal's Ctrl-Left).
      {"xterm legacy Shift-Up", Esc("[2A"), {Ext(scan::Up)}},
      {"macOS Terminal Ctrl-Left", Esc("[5D"), {Ext(scan::Left)}},
      // Konsole: SS3, modifier, final.
      {"Konsole Shift-F1", Esc("O2P"), {Ext(scan::F1)}},
      {"Konsole Ctrl-F4", Esc("O5S"), {Ext(scan::F4)}},
      // PuTTY: Ctrl and the arrows switch to the other cursor mode.
      {"PuTTY Ctrl-Up", Esc("OA"), {Ext(scan::Up)}},
      // rxvt-unicode: lower-case arrows, and ^ (Ctrl), @ (both) in place of
      // ~; its $ (Shift) forms follow below.
      {"rxvt Shift-Up", Esc("[a"), {Ext(scan::Up)}},
      {"rxvt Shift-Down", Esc("[b"), {Ext(scan::Down)}},
      {"rxvt Shift-Right", Esc("[c"), {Ext(scan::Right)}},
      {"rxvt Shift-Left", Esc("[d"), {Ext(scan::Left)}},
      {"rxvt Ctrl-Up", Esc("Oa"), {Ext(scan::Up)}},
      {"rxvt Ctrl-Down", Esc("Ob"), {Ext(scan::Down)}},
      {"rxvt Ctrl-Right", Esc("Oc"), {Ext(scan::Right)}},
      {"rxvt Ctrl-Left", Esc("Od"), {Ext(scan::Left)}},
      {"rxvt Ctrl-Home", Esc("[7^"), {Ext(scan::Home)}},
      {"rxvt Ctrl-Shift-Home", Esc("[7@"), {Ext(scan::Home)}},
      {"rxvt Ctrl-End", Esc("[8^"), {Ext(scan::End)}},
      {"rxvt Ctrl-PgUp", Esc("[5^"), {Ext(scan::PgUp)}},
      {"rxvt Ctrl-PgDn", Esc("[6^"), {Ext(scan::PgDn)}},
      {"rxvt Ctrl-F1", Esc("[11^"), {Ext(scan::F1)}},
      {"rxvt Ctrl-F5", Esc("[15^"), {Ext(scan::F5)}},
      {"rxvt Ctrl-F10", Esc("[21^"), {Ext(scan::F10)}},
  });
}

// The Linux console and rxvt send Shift-F1 to Shift-F10 as the keys F11
// to F20 (CSI 23~ to CSI 34~). Shift-F1 and Shift-F2 cannot be told from
// F11 and F12, but Shift-F3 to Shift-F10 are unmistakable.
TEST(KeyDecoder, ShiftedFunctionKeysOfLinuxConsoleAndRxvtActAsThePlainKey) {
  ExpectTable({
      {"Linux console Shift-F3", Esc("[25~"), {Ext(scan::F3)}},
      {"Linux console Shift-F4", Esc("[26~"), {Ext(scan::F4)}},
      {"Linux console Shift-F5", Esc("[28~"), {Ext(scan::F5)}},
      {"Linux console Shift-F6", Esc("[29~"), {Ext(scan::F6)}},
      {"Linux console Shift-F7", Esc("[31~"), {Ext(scan::F7)}},
      {"Linux console Shift-F8", Esc("[32~"), {Ext(scan::F8)}},
      {"Linux console Shift-F9", Esc("[33~"), {Ext(scan::F9)}},
      {"Linux console Shift-F10", Esc("[34~"), {Ext(scan::F10)}},
      {"rxvt Ctrl-Shift-F9", Esc("[33^"), {Ext(scan::F9)}},
  });
}

// rxvt's Shift-F1 and Shift-F2 are xterm's F11 and F12: a decoder told
// that the terminal is rxvt reads them as F1 and F2 (mirtz starts a game on
// Shift-F1), with Ctrl held too; its Shift-F11 and the other keys are read
// as everywhere else.
TEST(KeyDecoder, RxvtReadsItsShiftF1AndShiftF2AsF1AndF2) {
  const std::vector<KeyCase> rxvt = {
      {"rxvt Shift-F1", Esc("[23~"), {Ext(scan::F1)}},
      {"rxvt Shift-F2", Esc("[24~"), {Ext(scan::F2)}},
      {"rxvt Ctrl-Shift-F1", Esc("[23^"), {Ext(scan::F1)}},
      {"rxvt Ctrl-Shift-F2", Esc("[24^"), {Ext(scan::F2)}},
      {"rxvt Shift-F11", Esc("[23$"), {Ext(kF11)}},
      {"rxvt F1", Esc("[11~"), {Ext(scan::F1)}},
      {"rxvt Shift-F3", Esc("[25~"), {Ext(scan::F3)}},
      {"rxvt Shift-F10", Esc("[34~"), {Ext(scan::F10)}},
  };
  for (const KeyCase& c : rxvt) {
    KeyDecoder decoder(true, true);
    std::vector<Key> keys = Decode(decoder, c.bytes);
    decoder.Timeout(keys);
    EXPECT_EQ(Describe(keys), Describe(c.keys)) << c;
  }
  KeyDecoder elsewhere(true, false);
  std::vector<Key> keys = Decode(elsewhere, Esc("[23~") + Esc("[24~"));
  EXPECT_EQ(Describe(keys), Describe({Ext(kF11), Ext(kF12)}))
      << "other terminals keep F11 and F12";
}

TEST(KeyDecoder, OrdinaryBytes) {
  std::string printable;
  std::vector<Key> printableKeys;
  for (int c = 0x20; c < 0x7F; ++c) {
    printable += static_cast<char>(c);
    printableKeys.push_back(Chr(static_cast<uint8_t>(c)));
  }
  std::string controls;
  std::vector<Key> controlKeys;
  for (int c = 1; c < 0x20; ++c) {
    if (c == 8 || c == 10 || c == 13 || c == 27) continue;
    controls += static_cast<char>(c);
    controlKeys.push_back(Chr(static_cast<uint8_t>(c)));
  }
  // No row ends in CR where the next begins with LF, so that the rows read
  // as one stream give the same keys.
  ExpectTable({
      {"Enter as LF, as a paste may end", "\n", {kEnter}},
      {"Enter as CR", "\r", {kEnter}},
      {"a CR LF line end is one Enter", "\r\n", {kEnter}},
      {"two CR LF line ends", "\r\n\r\n", {kEnter, kEnter}},
      {"two LFs", "\n\n", {kEnter, kEnter}},
      {"two CRs", "\r\r", {kEnter, kEnter}},
      {"pasted lines",
       "a\r\nb\nc\r",
       {Chr('a'), kEnter, Chr('b'), kEnter, Chr('c'), kEnter}},
      {"Backspace as DEL", "\x7f", {kBackspace}},
      {"Backspace as BS", "\b", {kBackspace}},
      {"every printable ASCII character", printable, printableKeys},
      {"control bytes as themselves", controls, controlKeys},
      // Alt and a letter or digit: the PC's Alt key, which no game acts on;
      // macOS terminals send Option-Left and Option-Right as Alt-b and Alt-f.
      {"Alt-x is the PC's Alt-X", Esc("x"), {Ext(45)}},
      {"Alt-Y is the PC's Alt-Y", Esc("Y"), {Ext(21)}},
      {"Alt-1 is the PC's Alt-1", Esc("1"), {Ext(120)}},
      {"Option-Left of macOS", Esc("b"), {Ext(scan::Left)}},
      {"Option-Right of macOS", Esc("f"), {Ext(scan::Right)}},
      {"Alt and a sign is nothing", Esc("{"), {}},
      {"Alt-Enter is Enter", Esc("\r"), {kEnter}},
      // The keypad in application mode (never asked for, but a terminal
      // left in that mode sends it).
      {"keypad Enter", Esc("OM"), {kEnter}},
      {"keypad 0", Esc("Op"), {Chr('0')}},
      {"keypad 9", Esc("Oy"), {Chr('9')}},
      {"keypad +", Esc("Ok"), {Chr('+')}},
  });
}

// Ctrl-Space and Ctrl-@ send NUL. A key of code 0 is how the PC announces
// an extended key, so an ordinary 0 would make the program take the next
// key's code for a scan code.
TEST(KeyDecoder, NulNeverBecomesAnOrdinaryZero) {
  KeyDecoder decoder;
  const std::vector<Key> keys = Decode(decoder, std::string("a\0b", 3));
  for (const Key& key : keys) {
    EXPECT_FALSE(key.code == 0 && !key.extended)
        << "NUL decoded as an ordinary key 0, which GetKey reports as the "
           "start of an extended key: "
        << Describe(keys);
  }
  EXPECT_TRUE(std::count(keys.begin(), keys.end(), Chr('a')) == 1 &&
              std::count(keys.begin(), keys.end(), Chr('b')) == 1)
      << Describe(keys);
}

// Bursts of bytes with a silence (Timeout) after each.
struct SilenceCase {
  const char* name;
  std::vector<std::string> bursts;
  std::vector<Key> keys;
};

TEST(KeyDecoder, EscAndSilence) {
  const std::vector<SilenceCase> table = {
      {"a lone Esc", {Esc("")}, {kEscape}},
      {"Esc twice", {Esc(Esc(""))}, {kEscape, kEscape}},
      {"Esc, then Ctrl-Up in the same read (GNU screen)",
       {Esc(Esc("[1;5A"))},
       {kEscape, Ext(scan::Up)}},
      {"Esc, silence, then text",
       {Esc(""), "[A"},
       {kEscape, Chr('['), Chr('A')}},
      {"a CSI cut off by silence is dropped", {Esc("[1;"), "x"}, {Chr('x')}},
      {"an SS3 cut off by silence is dropped", {Esc("O"), "y"}, {Chr('y')}},
      {"a Linux F-key prefix cut off", {Esc("[["), "A"}, {Chr('A')}},
      {"a UTF-8 character cut off", {"\xc3", "z"}, {Chr('z')}},
      {"silence with nothing pending", {"q", ""}, {Chr('q')}},
  };
  for (const SilenceCase& c : table) {
    KeyDecoder decoder;
    std::vector<Key> keys;
    for (const std::string& burst : c.bursts) {
      for (unsigned char byte : burst) decoder.Feed(byte, keys);
      decoder.Timeout(keys);
      EXPECT_FALSE(decoder.Pending()) << c.name;
    }
    EXPECT_EQ(Describe(keys), Describe(c.keys)) << c.name;
  }
}

// While a single key is awaited, Esc and a digit are F1 to F10, the digit
// up to the second silence after the Esc (its long wait); in a typed line
// Esc keeps its meaning. Each burst is followed by a silence; "" is one
// more silence, so {Esc, "", "1"} is a digit after the long wait.
TEST(KeyDecoder, EscAndADigitTypeAFunctionKey) {
  struct Case {
    const char* name;
    bool singleKey;
    std::vector<std::string> bursts;
    std::vector<Key> keys;
  };
  const std::vector<Case> table = {
      {"Esc 1 to Esc 0 in one read",
       true,
       {Esc("1") + Esc("2") + Esc("3") + Esc("4") + Esc("5") + Esc("6") +
        Esc("7") + Esc("8") + Esc("9") + Esc("0")},
       {Ext(scan::F1), Ext(scan::F2), Ext(scan::F3), Ext(scan::F4),
        Ext(scan::F5), Ext(scan::F6), Ext(scan::F7), Ext(scan::F8),
        Ext(scan::F9), Ext(scan::F10)}},
      {"Esc, a short silence, then 0", true, {Esc(""), "0"}, {Ext(scan::F10)}},
      {"Esc, the long wait, then 1",
       true,
       {Esc(""), "", "1"},
       {kEscape, Chr('1')}},
      {"Esc, silence, then a letter",
       true,
       {Esc(""), "q"},
       {kEscape, Chr('q')}},
      {"Esc, silence, then Up",
       true,
       {Esc(""), Esc("[A")},
       {kEscape, Ext(scan::Up)}},
      {"Esc twice, then 2", true, {Esc(Esc("2"))}, {kEscape, Ext(scan::F2)}},
      {"Alt with a letter stays Alt", true, {Esc("q")}, {Ext(16)}},
      {"F10's own sequence", true, {Esc("[21~")}, {Ext(scan::F10)}},
      {"a typed line: Esc 1 at once is Alt-1", false, {Esc("1")}, {Ext(120)}},
      {"a typed line: Esc, silence, 1",
       false,
       {Esc(""), "1"},
       {kEscape, Chr('1')}},
  };
  for (const Case& c : table) {
    KeyDecoder decoder;
    decoder.SetEscapeDigits(c.singleKey);
    std::vector<Key> keys;
    for (const std::string& burst : c.bursts) {
      for (unsigned char byte : burst) decoder.Feed(byte, keys);
      decoder.Timeout(keys);
    }
    decoder.Timeout(keys);
    EXPECT_FALSE(decoder.Pending()) << c.name;
    EXPECT_EQ(Describe(keys), Describe(c.keys)) << c.name;
  }
}

// The decoder after a silence of that many milliseconds since the last
// byte: what that silence settles is settled (an Esc in two steps).
void Silence(KeyDecoder& decoder, int milliseconds, std::vector<Key>& keys) {
  for (std::optional<int> wait = decoder.SettleWaitMs();
       wait && *wait <= milliseconds; wait = decoder.SettleWaitMs()) {
    decoder.Timeout(keys);
  }
}

// A digit within a second of the Esc's arrival is its function key; from
// the second on the Esc is Esc and the digit a digit. In a typed line the
// Esc settles after 50 ms.
TEST(KeyDecoder, TheDigitAfterEscHasASecondFromTheEsc) {
  struct Case {
    bool singleKey;
    int silenceMs;
    std::vector<Key> keys;
  };
  const Case table[] = {
      {true, 49, {Ext(scan::F1)}},  {true, 50, {Ext(scan::F1)}},
      {true, 999, {Ext(scan::F1)}}, {true, 1000, {kEscape, Chr('1')}},
      {false, 49, {Ext(120)}},      {false, 50, {kEscape, Chr('1')}},
  };
  for (const Case& c : table) {
    KeyDecoder decoder;
    decoder.SetEscapeDigits(c.singleKey);
    std::vector<Key> keys;
    decoder.Feed(0x1b, keys);
    Silence(decoder, c.silenceMs, keys);
    decoder.Feed('1', keys);
    Silence(decoder, 1000, keys);
    EXPECT_EQ(Describe(keys), Describe(c.keys))
        << c.silenceMs << " ms, single key " << c.singleKey;
  }
}

kit::TerminalReplies Replies(bool fenced, std::optional<std::string> color,
                             std::optional<int> screenRows = std::nullopt,
                             std::optional<int> cursorStyle = std::nullopt) {
  kit::TerminalReplies replies;
  replies.fenced = fenced;
  replies.color = std::move(color);
  replies.screenRows = screenRows;
  replies.cursorStyle = cursorStyle;
  return replies;
}

// The forms of an answer are never keys, whenever they come: a terminal
// string (OSC, DCS) up to its end, a CSI with a private marker, cut up by
// the silences of a slow link, in 8-bit form, with or without answers
// awaited. While answers are awaited, a lone ESC or a plain CSI waits for
// the rest too. What an answer tells is kept; the key after it is a key.
TEST(KeyDecoder, AnswersAreNeverKeys) {
  struct Piece {
    int silenceBeforeMs;
    std::string bytes;
  };
  struct Case {
    const char* name;
    bool awaiting;
    std::vector<Piece> pieces;
    std::vector<Key> keys;  // before the q typed last
    kit::TerminalReplies replies;
  };
  const std::string white = "rgb:ffff/ffff/ffff";
  const std::string black = "rgb:0000/0000/0000";
  const kit::TerminalReplies none = Replies(false, std::nullopt);
  const kit::TerminalReplies fence = Replies(true, std::nullopt);
  const kit::TerminalReplies whiteColor = Replies(false, white);
  const kit::TerminalReplies whiteAndFence = Replies(true, white);
  kit::TerminalReplies foregroundAndWhite = whiteColor;
  foregroundAndWhite.foreground = "rgb:0/0/0";
  kit::TerminalReplies entries = none;
  entries.palette = {{9, "rgb:ffff/0000/0000"}, {200, "rgb:1/2/3"}};
  kit::TerminalReplies twoInOne = none;
  twoInOne.palette = {{1, "rgb:a/b/c"}, {2, "rgb:d/e/f"}};
  const std::vector<Case> cases = {
      {"a color in three pieces 100 ms apart, nothing awaited",
       false,
       {{0, Esc("]1")}, {100, "1;rgb:00"}, {100, "00/0000/0000\a"}},
       {},
       Replies(false, black)},
      {"the device attributes cut after their marker",
       false,
       {{0, Esc("[?6")}, {100, "2;22c"}},
       {},
       fence},
      {"the cursor style cut up",
       false,
       {{0, Esc("P1$r")}, {200, "2 q" + Esc("")}, {100, "\\"}},
       {},
       Replies(false, std::nullopt, std::nullopt, 2)},
      {"awaited: cut right after the ESC",
       true,
       {{0, Esc("")}, {300, "]11;" + white + "\a" + Esc("[?62;22c")}},
       {},
       whiteAndFence},
      {"awaited: cut right after the CSI",
       true,
       {{0, Esc("[")}, {300, "?62;22c"}},
       {},
       fence},
      {"awaited: the screen's size cut up",
       true,
       {{0, Esc("[9;40")}, {300, ";136t"}},
       {},
       Replies(false, std::nullopt, 40)},
      {"a color ended by a lone ESC, the attributes 300 ms later",
       false,
       {{0, Esc("]11;" + white) + Esc("")}, {300, Esc("[?62;22c")}},
       {},
       whiteAndFence},
      {"awaited: a color ended by a lone ESC, the attributes 300 ms later",
       true,
       {{0, Esc("]11;" + white) + Esc("")}, {300, Esc("[?62;22c")}},
       {},
       whiteAndFence},
      {"a color ended by ESC and the attributes at once",
       false,
       {{0, Esc("]11;" + white) + Esc(Esc("[?62;22c"))}},
       {},
       whiteAndFence},
      {"8-bit answers",
       false,
       {{0,
         "\x9d"
         "11;" +
             white + "\x9c\x9b?62;22c"}},
       {},
       whiteAndFence},
      {"8-bit answers cut up",
       false,
       {{0,
         "\x9d"
         "11;rgb:ff"},
        {500, "ff/ffff/ffff\x9c\x9b?6"},
        {500, "2;22c"}},
       {},
       whiteAndFence},
      {"a key typed between two answers",
       false,
       {{0, Esc("]11;" + white + "\a") + "a" + Esc("[?62;22c")}},
       {Chr('a')},
       whiteAndFence},
      {"nothing awaited: a lone Esc is Esc after its short wait",
       false,
       {{0, Esc("")}, {100, "x"}},
       {kEscape, Chr('x')},
       none},
      {"a string whose start was typed (Alt-]) ends at Enter",
       false,
       {{0, Esc("]") + "ab\r"}},
       {kEnter},
       none},
      {"a string silent longer than a piece's wait is dropped",
       false,
       {{0, Esc("]11;rgb:ff")}, {kit::kAnswerPieceWaitMs, "x"}},
       {Chr('x')},
       none},
      {"the foreground, an unknown string and another color answer",
       false,
       {{0, Esc("]10;rgb:0/0/0\a") + Esc("P0$r") + Esc("\\") +
                Esc("]11;" + white + "\a")}},
       {},
       foregroundAndWhite},
      {"palette entries' colors, cut up",
       false,
       {{0, Esc("]4;9;rgb:ff")},
        {200, "ff/0000/0000" + Esc("\\") + Esc("]4;200;rgb:1/2/3\a")}},
       {},
       entries},
      {"two entries in one answer",
       false,
       {{0, Esc("]4;1;rgb:a/b/c;2;rgb:d/e/f\a")}},
       {},
       twoInOne},
      {"no entry past 255, none without a number, none cut short",
       false,
       {{0, Esc("]4;256;rgb:0/0/0\a") + Esc("]4;x;rgb:0/0/0\a") +
                Esc("]4;7;rgb:" + std::string(80, 'f') + "\a")}},
       {},
       none},
  };
  for (const Case& c : cases) {
    KeyDecoder decoder;
    decoder.AwaitAnswers(c.awaiting);
    std::vector<Key> keys;
    for (const Piece& piece : c.pieces) {
      Silence(decoder, piece.silenceBeforeMs, keys);
      for (unsigned char byte : piece.bytes) decoder.Feed(byte, keys);
    }
    Silence(decoder, 100, keys);
    decoder.Feed('q', keys);
    std::vector<Key> expected = c.keys;
    expected.push_back(Chr('q'));
    EXPECT_EQ(Describe(keys), Describe(expected)) << c.name;
    const kit::TerminalReplies replies = decoder.TakeReplies();
    EXPECT_EQ(replies.fenced, c.replies.fenced) << c.name;
    EXPECT_EQ(replies.color, c.replies.color) << c.name;
    EXPECT_EQ(replies.screenRows, c.replies.screenRows) << c.name;
    EXPECT_EQ(replies.cursorStyle, c.replies.cursorStyle) << c.name;
    EXPECT_EQ(replies.foreground, c.replies.foreground) << c.name;
    EXPECT_EQ(replies.palette, c.replies.palette) << c.name;
    // The device attributes come last: nothing is awaited after them.
    if (c.replies.fenced) {
      EXPECT_FALSE(decoder.AwaitingAnswers()) << c.name;
    }
  }
}

// While answers are awaited, a lone Esc waits as long as a piece of an
// answer may; once they have come it is Esc after the short wait again.
TEST(KeyDecoder, AnEscWaitsLongerOnlyWhileAnswersAreAwaited) {
  KeyDecoder decoder;
  std::vector<Key> keys;
  decoder.AwaitAnswers(true);
  decoder.Feed(0x1B, keys);
  EXPECT_EQ(decoder.SettleWaitMs(), kit::kAnswerPieceWaitMs);
  Silence(decoder, kit::kAnswerPieceWaitMs, keys);
  EXPECT_EQ(Describe(keys), Describe({kEscape}));
  for (unsigned char byte : Esc("[?62;22c")) decoder.Feed(byte, keys);
  EXPECT_FALSE(decoder.AwaitingAnswers());
  decoder.Feed(0x1B, keys);
  EXPECT_EQ(decoder.SettleWaitMs(), kit::kEscapeWaitMs);
}

TEST(KeyDecoder, EscWaitsForMoreUntilSilence) {
  KeyDecoder decoder;
  std::vector<Key> keys;
  decoder.Feed(0x1B, keys);
  EXPECT_TRUE(keys.empty());
  EXPECT_TRUE(decoder.Pending());
  decoder.Feed('[', keys);
  decoder.Feed('1', keys);
  EXPECT_TRUE(keys.empty());
  EXPECT_TRUE(decoder.Pending());
  decoder.Feed('~', keys);
  EXPECT_EQ(Describe(keys), Describe({Ext(scan::Home)}));
  EXPECT_FALSE(decoder.Pending());
}

TEST(KeyDecoder, TypedUtf8BecomesCodePage437) {
  ExpectTable({
      {"e acute", "\xc3\xa9", {Chr(0x82)}},
      {"u umlaut", "\xc3\xbc", {Chr(0x81)}},
      {"sharp s", "\xc3\x9f", {Chr(0xE1)}},
      {"beta, typed for the sharp s", "\xce\xb2", {Chr(0xE1)}},
      {"A umlaut", "\xc3\x84", {Chr(0x8E)}},
      {"n tilde", "\xc3\xb1", {Chr(0xA4)}},
      {"pound sign", "\xc2\xa3", {Chr(0x9C)}},
      {"no-break space", "\xc2\xa0", {Chr(0xFF)}},
      {"box line", "\xe2\x94\x80", {Chr(0xC4)}},
      {"light shade", "\xe2\x96\x91", {Chr(0xB0)}},
      {"pi", "\xcf\x80", {Chr(0xE3)}},
      {"between ASCII", "a\xc3\xa9z", {Chr('a'), Chr(0x82), Chr('z')}},
      {"euro sign: not in the code page", "\xe2\x82\xac", {}},
      {"an emoji", "\xf0\x9f\x98\x80", {}},
      {"the glyph of a control code is no control key", "\xe2\x98\xba", {}},
      {"the glyph of DEL is no Backspace", "\xe2\x8c\x82", {}},
      {"overlong NUL", "\xc0\x80", {}},
      {"overlong two bytes", "\xc1\xbf", {}},
      {"overlong three bytes", "\xe0\x80\x80", {}},
      {"overlong e acute", "\xe0\x83\xa9", {}},
      {"overlong four bytes", "\xf0\x80\x80\x80", {}},
      {"overlong four-byte BMP", "\xf0\x8f\xbf\xbf", {}},
      {"surrogate", "\xed\xa0\x80", {}},
      {"above U+10FFFF", "\xf4\x90\x80\x80", {}},
      {"start byte F5", "\xf5\x80\x80\x80", {}},
      {"bytes FE and FF", "\xfe\xff", {}},
      {"lone continuation bytes", "\x80\xbf", {}},
      {"a cut-off character, then a letter", "\xc3z", {Chr('z')}},
      {"a cut-off three-byte character", "\xe2\x82z", {Chr('z')}},
      {"a cut-off character, then an arrow",
       "\xc3" + Esc("[D"),
       {Ext(scan::Left)}},
      {"one continuation too many", "\xc3\xa9\xa9", {Chr(0x82)}},
  });
}

TEST(KeyDecoder, Latin1TerminalsTypeLatin1) {
  ExpectTable(
      {
          {"e acute", "\xe9", {Chr(0x82)}},
          {"u umlaut", "\xfc", {Chr(0x81)}},
          {"sharp s", "\xdf", {Chr(0xE1)}},
          {"pound sign", "\xa3", {Chr(0x9C)}},
          {"no-break space", "\xa0", {Chr(0xFF)}},
          {"C1 control bytes: NEL is nothing, CSI begins a sequence",
           "\x85\x9b"
           "A",
           {Ext(scan::Up)}},
          {"currency sign: not in the code page", "\xa4", {}},
          {"UTF-8 bytes read as two Latin-1 characters", "\xc3\xa9", {}},
          {"arrows as everywhere", Esc("[A"), {Ext(scan::Up)}},
      },
      false);
}

TEST(KeyDecoder, GarbageIsDroppedWhole) {
  ExpectTable({
      {"bracketed paste markers around a paste",
       Esc("[200~") + "hi" + Esc("[201~"),
       {Chr('h'), Chr('i')}},
      {"cursor position report", Esc("[12;40R"), {}},
      {"focus in and out", Esc("[I") + Esc("[O"), {}},
      {"device attributes replies", Esc("[?62;22c") + Esc("[>0;276;0c"), {}},
      {"an unknown final", Esc("[99z"), {}},
      {"an unknown number", Esc("[99~"), {}},
      {"a number without a key", Esc("[~"), {}},
      {"keypad 5, not a key the games use",
       Esc("[E") + Esc("[G") + Esc("OE"),
       {}},
      {"an unknown SS3", Esc("OZ") + Esc("Oz"), {}},
      {"an unknown Linux console key", Esc("[[Z"), {}},
      {"parameters longer than any key's, then a key",
       Esc("[" + std::string(300, '1') + "~") + "x",
       {Chr('x')}},
      {"a number of 2^32 + 1 is not Home", Esc("[4294967297~"), {}},
      {"a number of 2^32 + 5 is not PgUp", Esc("[4294967301~"), {}},
      {"CSI broken off by a new sequence",
       Esc("[1;5") + Esc("[B"),
       {Ext(scan::Down)}},
      {"SS3 broken off by a new sequence",
       Esc("O") + Esc("[A"),
       {Ext(scan::Up)}},
      {"Linux F-key prefix broken off",
       Esc("[[") + Esc("[C"),
       {Ext(scan::Right)}},
      {"Enter inside a sequence acts, and the sequence goes on",
       Esc("[1\r~"),
       {kEnter, Ext(scan::Home)}},
      {"Tab inside a sequence", Esc("[1;\t5A"), {Chr('\t'), Ext(scan::Up)}},
      {"a sequence cancelled", Esc("[1;5\x18") + "x", {Chr('x')}},
      {"an operating system reply ended by BEL",
       Esc("]11;rgb:0000/0000/0000\a") + "x",
       {Chr('x')}},
      {"a device control string ended by ESC backslash",
       Esc("P1$r0m") + Esc("\\") + "x",
       {Chr('x')}},
      {"a string cut off by a new sequence",
       Esc("]0;title") + Esc("[A"),
       {Ext(scan::Up)}},
      {"a charset designation", Esc("(B") + Esc("#8"), {}},
      {"SS3 and a blank", Esc("O "), {}},
      {"a mode report with $", Esc("[?1;2$y") + Esc("[2$y"), {}},
  });
}

// While mouse reporting is on, a press of a button is a click at the cell
// the report names, in either form; a release, a drag, the wheel, positions
// out of range and malformed reports are nothing, and nothing of them
// becomes a key.
TEST(KeyDecoder, MouseReportsGiveClicksOfPressedButtonsOnly) {
  ExpectTable({
      {"extended: left press", Esc("[<0;12;5M"), {Click(kLeft, 12, 5)}},
      {"extended: right press at 80,24",
       Esc("[<2;80;24M"),
       {Click(kRight, 80, 24)}},
      {"extended: middle press", Esc("[<1;3;4M"), {Click(kMiddle, 3, 4)}},
      {"extended: Ctrl and Alt with a press",
       Esc("[<24;7;8M"),
       {Click(kLeft, 7, 8)}},
      {"extended: release", Esc("[<0;12;5m") + Esc("[<2;12;5m"), {}},
      {"extended: drag", Esc("[<32;13;5M") + Esc("[<34;14;5M"), {}},
      {"extended: wheel", Esc("[<64;1;1M") + Esc("[<65;1;1M"), {}},
      {"extended: extra buttons", Esc("[<128;1;1M") + Esc("[<129;1;1M"), {}},
      {"extended: column 0 and row 0", Esc("[<0;0;5M") + Esc("[<0;5;0M"), {}},
      {"extended: beyond any window", Esc("[<0;10000;5M"), {}},
      {"extended: a huge number", Esc("[<0;99999999999999999999;1M"), {}},
      {"extended: numbers missing",
       Esc("[<0;5M") + Esc("[<0;;5M") + Esc("[<;1;1M") + Esc("[<M") +
           Esc("[<0;1;M"),
       {}},
      {"extended: a fourth number", Esc("[<0;1;1;1M"), {}},
      {"extended: a stray parameter byte",
       Esc("[<0;1:1M") + Esc("[<0;1<1M"),
       {}},
      {"extended: another final", Esc("[<0;1;1~") + Esc("[<0;1;1A"), {}},
      {"extended, then a key",
       Esc("[<0;2;3M") + "x",
       {Click(kLeft, 2, 3), Chr('x')}},
      {"old: left press", Esc("[M") + " +%", {Click(kLeft, 11, 5)}},
      {"old: right press", Esc("[M") + "\"A!", {Click(kRight, 33, 1)}},
      {"old: the farthest cell it can name",
       Esc("[M") + " \xff\xff",
       {Click(kLeft, 223, 223)}},
      {"old: release, drag and wheel",
       Esc("[M") + "#+%" + Esc("[M") + "@+%" + Esc("[M") + "`+%",
       {}},
      {"old: a position below the window",
       Esc("[M") + "  %" + Esc("[M") + " +\x01",
       {}},
      {"old: a button byte below 32", Esc("[M") + "\x05+%", {}},
      {"old, then a key", Esc("[M") + " !!x", {Click(kLeft, 1, 1), Chr('x')}},
  });
  // A report cut off by silence is dropped whole.
  for (const std::string& cut : {Esc("[M +"), Esc("[<0;12")}) {
    KeyDecoder decoder;
    std::vector<Key> keys = Decode(decoder, cut);
    decoder.Timeout(keys);
    EXPECT_EQ(Describe(keys), "[]") << PrintableBytes(cut);
    EXPECT_EQ(Describe(Decode(decoder, "y")), "['y']") << PrintableBytes(cut);
  }
}

// rxvt's Shift forms end in "$", which replies also carry before their
// final byte: the key comes with the next byte that is not a final, or with
// the silence after it.
TEST(KeyDecoder, RxvtShiftFormsEndAtTheNextByteOrSilence) {
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<Key> keys;
  };
  const Case cases[] = {
      {"Shift-Home then silence", Esc("[7$"), {Ext(scan::Home)}},
      {"Shift-End then a blank", Esc("[8$") + " ", {Ext(scan::End), Chr(' ')}},
      {"Shift-Insert then another key",
       Esc("[2$") + Esc("[A"),
       {Ext(scan::Insert), Ext(scan::Up)}},
  };
  for (const Case& c : cases) {
    KeyDecoder decoder;
    std::vector<Key> keys = Decode(decoder, c.bytes);
    decoder.Timeout(keys);
    EXPECT_EQ(Describe(keys), Describe(c.keys)) << c.name;
    EXPECT_FALSE(decoder.Pending()) << c.name;
  }
}

// More arrows than one 4096-byte read holds: the read boundary falls inside
// a sequence, and the next read completes it.
TEST(KeyDecoder, SequencesStraddleReads) {
  for (const std::string& arrow : {Esc("[A"), Esc("[1;5C")}) {
    constexpr size_t kRead = 4096;
    const size_t count = 2 * kRead / arrow.size() + 1;
    std::string bytes;
    for (size_t i = 0; i < count; ++i) bytes += arrow;
    ASSERT_NE(kRead % arrow.size(), 0u);
    KeyDecoder decoder;
    std::vector<Key> keys;
    for (size_t start = 0; start < bytes.size(); start += kRead) {
      for (size_t i = start; i < std::min(bytes.size(), start + kRead); ++i) {
        decoder.Feed(static_cast<uint8_t>(bytes[i]), keys);
      }
      if (start + kRead < bytes.size()) {
        EXPECT_TRUE(decoder.Pending()) << "read ending at " << start + kRead;
      }
    }
    const Key want = Ext(arrow.back() == 'A' ? scan::Up : scan::Right);
    EXPECT_EQ(keys.size(), count) << PrintableBytes(arrow);
    EXPECT_EQ(static_cast<size_t>(std::count(keys.begin(), keys.end(), want)),
              count)
        << PrintableBytes(arrow);
    EXPECT_FALSE(decoder.Pending());
  }
}

// Random bytes: whole and cut-off key sequences, bytes that sequences are
// made of, and any byte at all, with a silence now and then.
TEST(KeyDecoder, RandomBytesGiveOnlyWellFormedKeys) {
  std::set<uint8_t> scans = {scan::F1,   scan::F2,   scan::F3,     scan::F4,
                             scan::F5,   scan::F6,   scan::F7,     scan::F8,
                             scan::F9,   scan::F10,  scan::Home,   scan::Up,
                             scan::PgUp, scan::Left, scan::Right,  scan::End,
                             scan::Down, scan::PgDn, scan::Insert, scan::Delete,
                             kF11,       kF12};
  // The PC's Alt keys: the letters' rows of the keyboard, and the top row.
  for (uint8_t code : {16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 30, 31, 32,
                       33, 34, 35, 36, 37, 38, 44, 45, 46, 47, 48, 49, 50}) {
    scans.insert(code);
  }
  for (uint8_t code = 120; code <= 131; ++code) scans.insert(code);
  const std::vector<std::string> sequences = {
      Esc("[A"),      Esc("OB"),  Esc("[1;5C"),  Esc("[5~"),      Esc("[21;2~"),
      Esc("[[E"),     Esc("[7$"), Esc("O2P"),    Esc("[<0;1;1M"), Esc("[200~"),
      Esc("[12;40R"), "\xc3\xa9", "\xe2\x94\x80"};
  const std::string alphabet =
      "\x1b[O0123456789;~$^@<?ABCDHFPQRSabcdjuyM\r\n\x7f";
  for (bool utf8 : {true, false}) {
    std::mt19937 random(20240601u);
    KeyDecoder decoder(utf8);
    std::vector<Key> keys;
    size_t bytes = 0, silences = 0;
    auto feed = [&](uint8_t byte) {
      decoder.Feed(byte, keys);
      ++bytes;
    };
    while (bytes < 300000) {
      const uint32_t roll = random();
      switch (roll & 3) {
        case 0: {
          const std::string& sequence =
              sequences[(roll >> 8) % sequences.size()];
          const size_t length = ((roll >> 16) & 1) != 0
                                    ? sequence.size()
                                    : (roll >> 17) % sequence.size() + 1;
          for (size_t i = 0; i < length; ++i) {
            feed(static_cast<uint8_t>(sequence[i]));
          }
          break;
        }
        case 1:
        case 2:
          feed(static_cast<uint8_t>(alphabet[(roll >> 8) % alphabet.size()]));
          break;
        default: feed(static_cast<uint8_t>(roll >> 8)); break;
      }
      if ((roll & 0xF000) == 0) {
        decoder.Timeout(keys);
        ++silences;
        ASSERT_FALSE(decoder.Pending()) << "after byte " << bytes;
      }
    }
    decoder.Timeout(keys);
    ++silences;
    EXPECT_FALSE(decoder.Pending());
    EXPECT_LE(keys.size(), bytes + silences);
    size_t extended = 0, zeros = 0, badScans = 0, lineFeeds = 0, deletes = 0;
    for (const Key& key : keys) {
      if (key.click) {
        if (key.click->column < 1 || key.click->row < 1) ++badScans;
      } else if (key.extended) {
        ++extended;
        if (!scans.contains(key.code)) ++badScans;
      } else {
        if (key.code == 0) ++zeros;
        if (key.code == 10) ++lineFeeds;
        if (key.code == 0x7F) ++deletes;
      }
    }
    EXPECT_EQ(zeros, 0u) << "ordinary keys of code 0 (utf8 " << utf8 << ")";
    EXPECT_EQ(badScans, 0u) << "unknown scan codes (utf8 " << utf8 << ")";
    EXPECT_EQ(lineFeeds, 0u) << "LF is Enter, never key 10";
    EXPECT_EQ(deletes, 0u) << "DEL is Backspace, never key 127";
    EXPECT_GT(extended, 1000u) << "the weighting should reach many keys";
  }
}

}  // namespace
