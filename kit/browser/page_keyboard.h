// The keyboard of the console in the page: the bytes the browser terminal
// sends (keys as a terminal sends them, mouse reports), decoded by the key
// decoder into a queue of keys. Ctrl-C is the PC's Ctrl-Break, as the
// terminal's interrupt character is; Ctrl-Z suspends nothing in a page and
// is dropped.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "key.h"
#include "key_decoder.h"

namespace kit {

class PageKeyboard {
 public:
  // Esc and a digit stand for a function key (a single key is read).
  void SetEscapeDigits(bool on) { decoder_.SetEscapeDigits(on); }
  // Takes what the terminal sent into the queue.
  void Take();
  // How long until a pending incomplete key is to be settled (a lone Esc
  // stands alone), in milliseconds of the page's clock, if one is pending.
  std::optional<double> SettleWaitMs() const;

  bool HasKey() const { return !keys_.empty(); }
  Key PopKey();
  // Ctrl-C came; it stays pressed.
  bool BreakPressed() const { return break_; }
  // Forgets the queue and any half-received key.
  void Discard();

 private:
  KeyDecoder decoder_;
  std::deque<Key> keys_;
  std::vector<Key> decoded_;
  std::string bytes_;
  double lastByteMs_ = 0;  // when the last byte came, on the page's clock
  bool break_ = false;
};

}  // namespace kit
