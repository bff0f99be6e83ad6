// The device: what the machine provides to the console. The terminal device
// drives a real terminal, the page device the web page's terminal (both
// through the terminal session, terminal_session.h); the virtual console
// drives tests.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "console_kit.h"
#include "key.h"
#include "screen.h"

namespace kit {

// What a key is read for: a single key, where Esc and a digit may stand for
// a function key, or a typed line, where Esc clears the line.
enum class KeyReading { SingleKey, TypedLine };

class Device {
 public:
  explicit Device(const ProgramDescription& description)
      : description_(description) {}
  virtual ~Device() = default;

  // What the program told the device about itself when it was made: what
  // the console says for it and what it asks of the picture.
  const ProgramDescription& Description() const { return description_; }

  // Make the screen visible as it stands now.
  virtual void Present(Screen& screen) = 0;
  // The model changed; make it visible within one frame.
  virtual void Changed(Screen& screen) = 0;
  // Waits for a key; nothing when Ctrl-Break interrupts the wait.
  virtual std::optional<Key> ReadKey(Screen& screen, KeyReading reading) = 0;
  // A key can be read without waiting.
  virtual bool KeyWaiting(Screen& screen) = 0;
  virtual bool BreakRequested() = 0;
  // The terminal may keep function keys for itself (FunctionKeysMayBeTaken).
  virtual bool FunctionKeysMayBeTaken() const { return false; }
  // Empties the keyboard queue.
  virtual void DiscardKeys() = 0;

  virtual void SleepMs(Screen& screen, uint16_t milliseconds) = 0;
  // Until the end of the count-th frame from now, in one sleep: as long as
  // count waits for the next frame.
  virtual void WaitFrames(Screen& screen, int count) = 0;
  virtual ClockReading TimeOfDay(Screen& screen) = 0;
  // Until the time of day is no longer from.
  virtual void WaitForClockChange(Screen& screen, const ClockReading& from) = 0;

  // Ends the program. lastWords is the message the console just wrote for
  // an abnormal end, for a device that must repeat it outside the picture.
  [[noreturn]] virtual void Exit(Screen& screen, int code,
                                 std::string_view lastWords) = 0;

 private:
  ProgramDescription description_;
};

// The console the services act on, for the program the device describes.
void InstallConsole(Device& device, std::string_view commandTail);
void UninstallConsole();
Screen& TheScreen();

}  // namespace kit
