// What a device gives the terminal session: the bytes to and from its
// terminal, a wait, its clock, and what happens around them (a signal, a
// window or color change). A device realises only this; what is shown,
// when, and what the keys are is the session's (terminal_session.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kit {

class Screen;

class TerminalLink {
 public:
  virtual ~TerminalLink() = default;

  // Nanoseconds of a monotonic clock: the frames, the blink and the key
  // decoder's waits follow it.
  virtual int64_t Now() = 0;
  // Sends bytes to the terminal, all of them.
  virtual void Write(std::string_view bytes) = 0;
  // Appends at most `most` bytes of what the terminal sent, without
  // waiting; false once the terminal sends nothing any more.
  virtual bool Read(std::string& into, size_t most) = 0;
  // Waits without using the processor until the terminal sends something
  // (if watchInput), the device has news for the session (a signal, a
  // changed window), or the deadline on Now's clock passes (none: no
  // deadline).
  virtual void Wait(std::optional<int64_t> deadline, bool watchInput) = 0;
  // Gives whatever shows the terminal a turn without waiting.
  virtual void Yield() {}
  // The program waits for a key, none is queued and no key is half
  // received (waiting), or it no longer waits: the terminal shows all
  // there is to show while it waits.
  virtual void KeyAwaited(bool /*waiting*/) {}

  // Called before the session presents after a wait, and before it
  // presents a change while the program computes: the device tells the
  // session what changed meanwhile (the window's size, the picture lost
  // after a stop, the colors).
  virtual void Service() {}
  // Ctrl-C came some way other than as its byte in the input (a signal).
  virtual bool BreakSignalled() { return false; }
  // The screen is about to switch to the picture: the device may ask the
  // window to grow first, or end a program its terminal cannot show.
  virtual void BeforePicture(Screen& /*screen*/) {}
  // The terminal was sent the switch to the picture: the device may ask
  // the window to grow now.
  virtual void PictureEntered() {}
  // The bytes that give the window back the size it had before it was
  // asked to grow, taken once; empty where it never was.
  virtual std::string TakeSizeUndo() { return {}; }
  // The answers to the start-up questions read with the last input were
  // used; traitsChanged: they changed the colors or the cursor's style.
  virtual void AnswersTaken(bool /*traitsChanged*/) {}
  // Should the program end now, the terminal may be in the picture (or is
  // known not to be): what the device would then send to give it back.
  virtual void MayBeInPicture(bool /*inPicture*/) {}
};

}  // namespace kit
