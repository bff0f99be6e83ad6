// The terminal device: the console on a real terminal through POSIX termios
// and VT/ANSI sequences. It takes its descriptors at construction, so a
// benchmark or a test can give it a pipe or a pseudo-terminal.
//
// It is the terminal session's link (terminal_link.h) to the terminal: it
// reads and writes the descriptors, waits on them and on the signals, tells
// the session the window's size (terminal_window.h) and what the signals
// brought (signal_handlers.h: a suspend, a continue, a resize), keeps the
// terminal's modes (terminal_modes.h) and the bytes that give the terminal
// back should a signal end the process. What is shown, when, and what the
// keys are is the session's (terminal_session.h).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "keyboard_input.h"
#include "session_device.h"
#include "terminal_traits.h"
#include "terminal_window.h"

namespace kit {

class TerminalDevice final : public SessionDevice {
 public:
  // description: what the program asks of the picture (small windows,
  // the mouse) and of the console.
  TerminalDevice(int inputFd, int outputFd, TerminalTraits traits,
                 const ProgramDescription& description = {});
  ~TerminalDevice() override;

  // Raw keyboard, signal handlers, the restore on every way out.
  void Start();
  // Gives the terminal back as it was found. Safe to call more than once.
  void Restore(std::string_view lastWords = {});

  // Typed-ahead input goes from the terminal too.
  void DiscardKeys() override;

 private:
  // window: the window of the terminal outputFd writes to, read once for
  // the session and the device.
  TerminalDevice(int inputFd, int outputFd, TerminalWindow window,
                 TerminalTraits traits, const ProgramDescription& description);

  // --- the session's link
  int64_t Now() override;
  void Write(std::string_view bytes) override;
  bool Read(std::string& into, size_t most) override;
  void Wait(std::optional<int64_t> deadline, bool watchInput) override;
  // Acts on the signals that came since the last call: a suspend, a
  // continue from outside, a resize of the window.
  void Service() override;
  bool BreakSignalled() override;
  // The system's clock of the time of day.
  ClockReading ClockNow() override;
  int64_t NanosToNextHundredth() override;
  [[noreturn]] void End(int code, std::string_view lastWords) override;
  // A terminal that cannot show the picture ends the program; a window
  // too small even for a layout of the picture is asked to become 80 by 50
  // first, so the first picture need not be the notice, and any other once
  // the picture shows (PictureEntered).
  void BeforePicture(Screen& screen) override;
  void PictureEntered() override;
  std::string TakeSizeUndo() override;
  // What a signal handler sends should the process end now.
  void MayBeInPicture(bool inPicture) override;

  // The window's growth may have waited for an answer.
  void AnswersTaken(bool traitsChanged) override;
  void Suspend();
  // Reads the window's size again and tells the session, which repaints
  // all at its next present.
  void RereadWindow();
  // Asks the window, once, to become 80 by 50, and gives it a moment to.
  void AskForFullSize();
  // Ends a program that switches to 50 rows on a terminal that cannot show
  // the picture, saying why.
  [[noreturn]] void EndWithoutPicture(Screen& screen);

  int inputFd_;
  int outputFd_;
  TerminalWindow window_;
  KeyboardInput keyboard_;
  std::string bytes_;
  // What the emergency bytes were last built for.
  std::optional<bool> emergencyInPicture_;
  std::string emergencyUndo_;
  uint32_t emergencyPalette_ = 0;
  // Where they are built, kept so that building allocates nothing.
  std::string emergencyBytes_;
  bool started_ = false;
  bool restored_ = false;
  // The window waits for the answer that tells how many rows fit on the
  // screen to grow.
  bool fullSizeWanted_ = false;
};

}  // namespace kit
