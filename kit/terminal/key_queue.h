// The keys a terminal sent that the program has not taken yet. The bytes go
// through the key decoder as they come; a click is placed on the screen as
// it arrives, through the view the window showed then, so clicks that wait
// while the program is busy land where they were made however the view
// moves meanwhile, and one on nothing is dropped. Keys that arrive while
// the window shows the size notice are dropped: the player typed them
// blind. Ctrl-C that arrives as its byte (a terminal without a line
// discipline of its own, like the page's) is the PC's Ctrl-Break, as the
// terminal's interrupt signal is; Ctrl-Z as a byte suspends nothing and is
// dropped.
//
// It reads nothing and knows no clock: the session feeds it bytes with the
// time they came, and reports silence.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "key.h"
#include "key_decoder.h"
#include "viewport.h"

namespace kit {

class KeyQueue {
 public:
  // The most keys held. While the queue holds as many, the session reads
  // nothing more, and what the terminal sends waits in the device (in the
  // kernel's terminal buffer, in the page's input) until the program takes
  // keys: a long paste costs no more memory than this, and is read at the
  // program's pace.
  static constexpr size_t kLimit = 4096;
  // The most bytes one read brings.
  static constexpr size_t kReadSize = 4096;

  // utf8 and shiftF1SendsF11 as for the key decoder; clicks are placed
  // through the viewport, which must outlive the queue.
  KeyQueue(bool utf8, bool shiftF1SendsF11, const Viewport& viewport);

  // Decodes bytes the terminal sent at now (on the session's clock).
  void Feed(std::string_view bytes, int64_t now);
  // The terminal sent nothing new up to now: a pending incomplete key whose
  // wait has passed is settled, and answers awaited too long are given up.
  void Silence(int64_t now);
  // When a pending incomplete key is to be settled, if one is pending.
  std::optional<int64_t> SettleDeadline() const;

  // Esc and a digit type a function key (a single key is awaited), or Esc
  // keeps its meaning (a typed line).
  void SetEscapeDigits(bool on) { decoder_.SetEscapeDigits(on); }
  // The terminal was asked questions: until their answers have come (the
  // device attributes answer last), or until (on the session's clock) has
  // passed, what may begin an answer is held as one, however it is cut up.
  void AwaitAnswers(int64_t until);
  bool AwaitingAnswers() const { return decoder_.AwaitingAnswers(); }
  int64_t AnswersUntil() const { return answersUntil_; }
  // Answers are no longer waited for.
  void StopAwaitingAnswers() { decoder_.AwaitAnswers(false); }
  // The answers read since the last call.
  TerminalReplies TakeReplies();

  bool HasKey() const { return head_ < keys_.size(); }
  Key PopKey();
  // The queue can take what one more read brings.
  bool HasRoom() const { return keys_.size() - head_ < kLimit; }
  // Ctrl-C came as a byte; it stays pressed, and nothing after it is read.
  bool BreakPressed() const { return break_; }
  // Forgets the queued keys, keeping a half-received one.
  void Drop();
  // Forgets the queue and any half-received key (not an answer under way).
  void Discard();

 private:
  void Queue();

  bool utf8_;
  bool shiftF1SendsF11_;
  const Viewport& viewport_;
  KeyDecoder decoder_;
  // The queue is keys_ from head_ on. Both buffers keep their room from
  // one read to the next, so reading keys allocates nothing once they
  // have grown to what the terminal sends at once.
  std::vector<Key> keys_;
  size_t head_ = 0;
  std::vector<Key> decoded_;
  TerminalReplies replies_;
  int64_t lastByte_ = 0;      // when the last byte of a pending key came
  int64_t answersUntil_ = 0;  // answers are awaited until then at the latest
  bool break_ = false;
};

}  // namespace kit
