// The key decoder fed arbitrary bytes in arbitrary pieces, with the settle
// wait running out between any two of them and answers awaited or not.
// Whatever arrives, it yields only keys the PC keyboard has, mouse clicks on
// a cell and answers in range, and afterwards it reads a plain letter as
// that letter.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "key_decoder.h"

namespace {

// The scan codes of the PC's extended keys that a terminal can send: Alt
// with a letter, F1 to F10, the cursor and paging keys, Insert and Delete,
// Alt with a digit, - or =, F11 and F12.
bool PcScanCode(uint8_t scan) {
  return (scan >= 16 && scan <= 25) || (scan >= 30 && scan <= 38) ||
         (scan >= 44 && scan <= 50) || (scan >= 59 && scan <= 68) ||
         (scan >= 71 && scan <= 83 && scan != 74 && scan != 78) ||
         (scan >= 120 && scan <= 131) || scan == 133 || scan == 134;
}

// An ordinary key is one byte the PC delivers as a character: never 0,
// which announces an extended key, and never LF or DEL, which the keyboard
// delivers as Enter and Backspace.
bool PcCharacter(uint8_t code) {
  return code != 0 && code != 10 && code != 127;
}

void Require(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "key decoder: %s\n", what);
    std::abort();
  }
}

void Check(const std::vector<kit::Key>& keys) {
  for (const kit::Key& key : keys) {
    if (key.click) {
      Require(key.code == 0 && !key.extended && key.click->column >= 1 &&
                  key.click->row >= 1,
              "a mouse click that is also a key, or on no cell");
      continue;
    }
    Require(key.extended ? PcScanCode(key.code) : PcCharacter(key.code),
            "a key the PC keyboard does not have");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  kit::KeyDecoder decoder(input.ConsumeBool());
  decoder.AwaitAnswers(input.ConsumeBool());
  std::vector<kit::Key> keys;
  while (input.remaining_bytes() > 0) {
    const std::vector<uint8_t> piece = input.ConsumeBytes<uint8_t>(
        input.ConsumeIntegralInRange<size_t>(1, 48));
    for (uint8_t byte : piece) decoder.Feed(byte, keys);
    if (input.ConsumeBool()) decoder.Timeout(keys);
    Check(keys);
    keys.clear();
    const kit::TerminalReplies replies = decoder.TakeReplies();
    Require(!replies.cursorStyle ||
                (*replies.cursorStyle >= 0 && *replies.cursorStyle <= 99),
            "a cursor style out of range");
    Require(!replies.screenRows ||
                (*replies.screenRows >= 0 && *replies.screenRows <= 99999),
            "a screen size out of range");
    Require(!replies.color || replies.color->size() <= 64,
            "a color answer longer than kept");
  }
  // Settling takes at most two silences (an Esc, then its digit's wait).
  decoder.Timeout(keys);
  decoder.Timeout(keys);
  Check(keys);
  Require(!decoder.Pending(), "bytes still held after the settle waits");
  keys.clear();
  decoder.Feed('q', keys);
  Require(keys.size() == 1 && keys[0] == kit::Key{'q', false},
          "a plain letter after the Esc wait is not that letter");
  return 0;
}
