// The terminal device: the console on a real terminal through POSIX termios
// and VT/ANSI sequences. It takes its descriptors at construction, so a
// benchmark or a test can give it a pipe or a pseudo-terminal.
#pragma once

#include <ctime>
#include <deque>
#include <string>
#include <vector>

#include "device.h"
#include "key_decoder.h"
#include "presenter.h"

namespace kit {

class TerminalDevice final : public Device {
 public:
  TerminalDevice(int inputFd, int outputFd, TerminalTraits traits);
  ~TerminalDevice() override;

  // Raw keyboard, signal handlers, the restore on every way out.
  void Start();
  // Gives the terminal back as it was found. Safe to call more than once.
  void Restore(std::string_view lastWords = {});

  void Present(Screen& screen) override;
  void Changed(Screen& screen) override;
  std::optional<Key> ReadKey(Screen& screen) override;
  bool KeyWaiting(Screen& screen) override;
  bool BreakRequested() override;
  void DiscardKeys() override;
  void SleepMs(Screen& screen, uint16_t milliseconds) override;
  void WaitFrame(Screen& screen) override;
  ClockReading TimeOfDay(Screen& screen) override;
  void WaitForClockChange(Screen& screen, const ClockReading& from) override;
  [[noreturn]] void Exit(Screen& screen, int code,
                         std::string_view lastWords) override;

  // The traits of the terminal the process runs in, from the locale and
  // TERM.
  static TerminalTraits DetectTraits();

 private:
  void EnterRawMode();
  void HandleSignals(Screen& screen);
  void Suspend(Screen& screen);
  void ReadWindowSize();
  void AskForFullSize(Screen& screen);
  void SleepUntil(Screen& screen, const timespec& deadline);
  // Waits for input, a signal or the deadline (none: no wake-up at all).
  bool WaitForInput(const timespec* deadline, bool watchInput);
  // Takes what the terminal has sent into the key queue, without waiting.
  void TakeInput();
  bool NoticeShown() const;
  bool BlinkVisible(const timespec& now) const;
  timespec NextBlinkToggle(const timespec& now) const;
  bool Blinking(const Screen& screen) const;
  void Write(const std::string& bytes);
  void UpdateEmergencyBytes();
  std::string WindowSizeUndo() const;

  int inputFd_;
  int outputFd_;
  TerminalTraits traits_;
  Presenter presenter_;
  KeyDecoder decoder_;
  std::deque<Key> keys_;
  timespec epoch_{};        // the start of the 70 Hz clock
  timespec lastPresent_{};  // when the terminal was last brought up to date
  timespec lastByte_{};     // when the last byte of a pending key came
  WindowSize window_;
  WindowSize originalWindow_;
  bool askedForSize_ = false;
  bool started_ = false;
  bool restored_ = false;
  bool inputClosed_ = false;
};

}  // namespace kit
