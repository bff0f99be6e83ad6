// A script of what a player does at the keyboard, for the virtual console:
// a plain value, so one script can be built once, extended and played into
// several consoles alike.
//
//   const kit::KeyScript start =
//   kit::KeyScript().TypeLine("1").Key(kit::scan::F1);
//   console.Play(start).Mark().Key(kit::scan::Right);
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace kit {

class KeyScript {
 public:
  struct Item {
    enum class Kind : uint8_t { Key, ExtendedKey, Click, Break, Idle, Mark };
    Kind kind;
    uint32_t value = 0;
    friend bool operator==(const Item&, const Item&) = default;
  };

  // Each byte is one ordinary key ("\r" is Enter, "\x1b" Esc, "\b" Backspace).
  KeyScript& Type(std::string_view keys);
  // The text and Enter.
  KeyScript& TypeLine(std::string_view text);
  // An extended key (kit::scan), times times over.
  KeyScript& Key(uint8_t scanCode, int times = 1);
  // A click of the left or right mouse button on the screen cell (column,
  // row), as the terminal device hands it on once placed on the screen.
  KeyScript& Click(int column, int row, bool right = false);
  // Ctrl-Break pressed here: the flag is set when the script reaches it.
  KeyScript& Break();
  // The player waits this long before the next key. A program waiting for
  // a key sees the clock jump; a program running on (polling with
  // KeyPressed between pauses) sees no key until its pauses have used the
  // time up.
  KeyScript& Idle(uint32_t milliseconds);
  // The terminal writes made from here on are kept apart, for
  // VirtualConsole::TerminalWritesSinceMark.
  KeyScript& Mark();
  // Then everything of another script.
  KeyScript& Then(const KeyScript& more);

  const std::vector<Item>& Items() const { return items_; }

 private:
  std::vector<Item> items_;
};

}  // namespace kit
