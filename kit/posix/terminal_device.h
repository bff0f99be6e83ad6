// The terminal device: the console on a real terminal through POSIX termios
// and VT/ANSI sequences. It takes its descriptors at construction, so a
// benchmark or a test can give it a pipe or a pseudo-terminal.
//
// It wires together the parts that each do one job: the terminal's modes
// (terminal_modes.h), the signal side (signal_handlers.h), the window
// (terminal_window.h), the keyboard (keyboard_input.h), the schedule of
// presents (present_schedule.h), the viewport (viewport.h: what the window
// shows of the screen, and where a click lands) and the presenter
// (presenter.h: the bytes that show it).
//
// Every wait, and every change shown while the program computes, first
// services the signals that came meanwhile (a suspend, a resize); a present
// only presents.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "device.h"
#include "keyboard_input.h"
#include "present_schedule.h"
#include "presenter.h"
#include "terminal_traits.h"
#include "terminal_window.h"
#include "viewport.h"

namespace kit {

class TerminalDevice final : public Device {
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

  void Present(Screen& screen) override;
  void Changed(Screen& screen) override;
  std::optional<Key> ReadKey(Screen& screen, KeyReading reading) override;
  bool KeyWaiting(Screen& screen) override;
  bool BreakRequested() override;
  bool FunctionKeysMayBeTaken() const override {
    return traits_.functionKeysMayBeTaken;
  }
  void DiscardKeys() override;
  void SleepMs(Screen& screen, uint16_t milliseconds) override;
  void WaitFrames(Screen& screen, int count) override;
  ClockReading TimeOfDay(Screen& screen) override;
  void WaitForClockChange(Screen& screen, const ClockReading& from) override;
  [[noreturn]] void Exit(Screen& screen, int code,
                         std::string_view lastWords) override;

 private:
  // Sends the start-up questions; their answers are taken as they come.
  void AskTerminal();
  // Uses the answers read since the last call.
  void TakeAnswers();
  // Takes what the terminal sent into the key queue, and uses its answers.
  void TakeInput();
  // Acts on the signals that came since the last call: a suspend, a
  // continue from outside, a resize of the window.
  void ServiceSignals();
  void Suspend();
  // Reads the window's size again and tells the viewport.
  void RereadWindow();
  // Asks the window, once, to become 80 by 50, and gives it a moment to.
  void AskForFullSize();
  // Sends what brings the terminal up to date with the screen, through
  // the viewport.
  void Show(Screen& screen);
  void SleepUntil(Screen& screen, int64_t deadline);
  bool Blinking(const Screen& screen) const;
  void Write(const std::string& bytes);
  // What a signal handler sends should the process end now.
  void UpdateEmergencyBytes(bool mayBeInPicture);
  // Ends a program that switches to 50 rows on a terminal that cannot show
  // the picture, saying why.
  [[noreturn]] void EndWithoutPicture(Screen& screen);

  int inputFd_;
  int outputFd_;
  // Kept from one present to the next, so presenting allocates nothing
  // once they have grown to the largest update.
  ScreenJournal journal_;
  std::string presentBytes_;
  // What the emergency bytes were last built for.
  std::optional<bool> emergencyInPicture_;
  std::string emergencyUndo_;
  // Where they are built, kept so that building allocates nothing.
  std::string emergencyBytes_;
  TerminalTraits traits_;
  Presenter presenter_;
  TerminalWindow window_;
  Viewport viewport_;
  // Places each click through the viewport as it reads it.
  KeyboardInput keyboard_;
  PresentSchedule schedule_;
  // Whether the terminal may show other than the screen as last presented
  // (the window was resized, the program continued after a stop, nothing
  // presented yet), so a present must look at every cell; and the blink
  // phase and blinking of the last present that did.
  bool stale_ = true;
  bool shownBlinkVisible_ = true;
  bool shownBlinking_ = false;
  bool started_ = false;
  bool restored_ = false;
  // How many rows fit on the terminal's screen, once it told; whether it
  // was asked, and whether the window waits for that answer to grow.
  std::optional<int> screenRows_;
  bool screenRowsAsked_ = false;
  bool fullSizeWanted_ = false;
};

}  // namespace kit
