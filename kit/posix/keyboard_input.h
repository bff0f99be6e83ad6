// The keyboard of the terminal device: waits for what the terminal sends,
// reads it without blocking and decodes it into a queue of keys. A click is
// placed on the screen as it is read, through the view the window showed
// then, so clicks that wait while the program is busy land where they were
// made however the view moves meanwhile; one on nothing is dropped.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "key.h"
#include "key_decoder.h"
#include "viewport.h"

namespace kit {

class KeyboardInput {
 public:
  // utf8 and shiftF1SendsF11 as for the key decoder; clicks are placed
  // through the viewport, which must outlive the keyboard.
  KeyboardInput(int fd, bool utf8, bool shiftF1SendsF11,
                const Viewport& viewport);

  // Waits until the terminal sends something (if watchInput), a signal
  // comes, or the deadline on the monotonic clock passes (none: no
  // deadline). False when the deadline passed first.
  bool Wait(std::optional<int64_t> deadline, bool watchInput);
  // Takes what the terminal has sent into the queue, without waiting; a
  // pending incomplete key is settled once its wait has passed.
  void Take();
  // A single key is awaited (Esc and a digit type a function key), or a
  // typed line (Esc keeps its meaning).
  void SetEscapeDigits(bool on) { decoder_.SetEscapeDigits(on); }
  // The terminal was asked questions: until their answers have come (the
  // device attributes answer last), or the deadline on the monotonic clock
  // has passed, what may begin an answer is held as one, however it is
  // cut up.
  void AwaitAnswers(int64_t until);
  bool AwaitingAnswers() const { return decoder_.AwaitingAnswers(); }
  // Before the program leaves or stops: waits for the answers still to
  // come, until the deadline at the latest, and drops them with whatever
  // else came, so that none reaches the shell.
  void FinishAnswers(int64_t deadline);
  // The answers read since the last call.
  TerminalReplies TakeReplies();
  // Decodes bytes the terminal sent that were read elsewhere.
  void Feed(std::string_view bytes);
  // When a pending incomplete key is to be settled, if one is pending.
  std::optional<int64_t> SettleDeadline() const;

  bool HasKey() const { return head_ < keys_.size(); }
  Key PopKey();
  // The queue can take what one more read brings. While it cannot (keys
  // typed while the program will not take them), what the terminal sends
  // waits in the terminal.
  bool HasRoom() const { return keys_.size() - head_ < kQueueLimit; }
  // The terminal sends nothing any more.
  bool Closed() const { return closed_; }
  // Forgets the queue and any half-received key (not an answer under way).
  void Discard();

 private:
  // The most keys held: those of one full read, and as many again.
  static constexpr size_t kQueueLimit = 4096;
  static constexpr size_t kReadSize = 4096;

  void Queue();

  int fd_;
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
  bool closed_ = false;
};

}  // namespace kit
