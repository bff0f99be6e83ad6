// The process-wide console: the screen model, the installed device and the
// console services that act on both.
#include <cstdlib>
#include <string>
#include <vector>

#include "command_line.h"
#include "console_kit.h"
#include "console_state.h"
#include "device.h"

namespace kit {

namespace {
ConsoleState state;
}  // namespace

ConsoleState& TheConsole() { return state; }
Screen& TheScreen() { return state.screen; }

void InstallConsole(Device& device, std::string_view commandTail) {
  // Drops the old screen, words and pending scan code; the fields below must be set after it, as
  // it clears them too.
  state = ConsoleState{};
  state.device = &device;
  state.description = device.Description();
  state.words = SplitWords(commandTail);
  // Until Reseed is called, the random numbers run through the same sequence after each install.
  randomSeed = 0;
}

void UninstallConsole() { state.device = nullptr; }

namespace {
[[noreturn]] void End(int code, std::string_view lastWords) {
  state.device->Exit(state.screen, code, lastWords);
  std::abort();  // a device's Exit never returns
}
}  // namespace

void ExitWithMessage(int code, std::string_view message) {
  // Goes straight to the screen: WriteText would call ActOnBreak, which would come back here for
  // as long as the break stands.
  for (char c : message) state.screen.Write(static_cast<uint8_t>(c));
  state.screen.Write(13);
  state.screen.Write(10);
  End(code, message);
}

// Ctrl-Break is acted on at the next key read or console write: the
// keyboard queue is emptied, "^C" and a line break are written, and the
// program ends with exit code 255, without the goodbye.
void ActOnBreak() {
  if (!state.device->BreakRequested()) return;
  state.device->DiscardKeys();
  state.pendingScan.reset();
  ExitWithMessage(255, "^C");
}

namespace {
void Wrote() { state.device->Changed(state.screen); }
}  // namespace

void SetScreenMode(int rows) {
  ActOnBreak();
  state.screen.SetMode(rows);
  Wrote();
}

// Colors only what is written from now on; no cell changes, so the device is not told.
void SetColor(uint8_t color) { state.screen.SetColor(color); }

void MoveCursor(int column, int row) {
  // A position off the screen leaves the cursor where it was.
  state.screen.MoveCursor(column, row);
  Wrote();
}

void KeepInView(int column, int row) {
  state.screen.SetFocus(column, row);
  Wrote();
}

void ShowWindowHint(uint8_t color, std::string_view text) {
  state.screen.SetHint(color, text);
  Wrote();
}

void ClearToEndOfRow() {
  ActOnBreak();
  state.screen.ClearToEndOfRow();
  Wrote();
}

void WriteText(std::string_view text) {
  ActOnBreak();
  for (char c : text) state.screen.Write(static_cast<uint8_t>(c));
  Wrote();
}

void WriteChar(uint8_t character) {
  ActOnBreak();
  state.screen.Write(character);
  Wrote();
}

void NewLine() { WriteText("\r\n"); }

void WriteNumber(int32_t value, int width) {
  std::string digits = std::to_string(value);
  // 42 in width 5 gets three blanks in front; a number longer than the width is written whole.
  if (static_cast<int>(digits.size()) < width) {
    digits.insert(0, static_cast<size_t>(width) - digits.size(), ' ');
  }
  WriteText(digits);
}

std::optional<Key> NextKey(KeyReading reading) {
  for (;;) {
    ActOnBreak();
    // Nothing comes back when Ctrl-Break cut the wait short; the loop then returns to ActOnBreak,
    // which ends the program. A return therefore always holds a key, and callers take it without a
    // test.
    if (std::optional<Key> key = state.device->ReadKey(state.screen, reading)) {
      return key;
    }
  }
}

namespace {
// The byte GetKey gives for a key: its own, or 0 with the scan code kept
// for the next call.
uint8_t Deliver(const Key& key) {
  if (!key.extended) return key.code;
  state.pendingScan = key.code;
  return 0;
}

uint8_t ReadKeyByte(KeyReading reading) {
  ActOnBreak();
  // The second byte of an extended key goes out before another key is read, so the pair stays
  // together: code 72 arrives as 0, then 72.
  if (state.pendingScan) {
    uint8_t scan = *state.pendingScan;
    state.pendingScan.reset();
    return scan;
  }
  for (;;) {
    const Key key = *NextKey(reading);
    // Clicks are dropped here, as a single byte cannot tell of them.
    if (!key.click) return Deliver(key);
  }
}
}  // namespace

uint8_t GetAnswerKey(KeyReading reading) {
  state.screen.SetAnswering(true);
  const uint8_t key = ReadKeyByte(reading);
  // Answering lasts for this one key; afterwards the terminal's cursor belongs on the focus cell
  // again.
  state.screen.SetAnswering(false);
  return key;
}

uint8_t GetKey() { return ReadKeyByte(KeyReading::SingleKey); }

KeyOrClick GetKeyOrClick() {
  // A kept scan code comes first, so no click can fall between the two bytes of an extended key.
  if (state.pendingScan) return {GetKey(), std::nullopt};
  for (;;) {
    ActOnBreak();
    const Key key = *NextKey(KeyReading::SingleKey);
    if (!key.click) return {Deliver(key), std::nullopt};
    // A middle click is passed over and the wait goes on. The others return byte 0, as an extended
    // key does, so the caller must look at the click to tell them apart.
    if (key.click->button != MouseClick::Button::Middle) {
      return {0, Click{key.click->column, key.click->row,
                       key.click->button == MouseClick::Button::Right}};
    }
  }
}

bool KeyPressed() {
  ActOnBreak();
  // The second byte of an extended key counts as a key: GetKey gives it without waiting.
  if (state.pendingScan) return true;
  const bool waiting = state.device->KeyWaiting(state.screen);
  // Asked again, so a Ctrl-Break that came during KeyWaiting ends the program now.
  ActOnBreak();
  return waiting;
}

bool FunctionKeysMayBeTaken() { return state.device->FunctionKeysMayBeTaken(); }

void PauseMs(uint16_t milliseconds) {
  state.device->SleepMs(state.screen, milliseconds);
}

void WaitFrame() { state.device->WaitFrames(state.screen, 1); }

ClockReading TimeOfDay() { return state.device->TimeOfDay(state.screen); }

void WaitForClockChange(const ClockReading& from) {
  state.device->WaitForClockChange(state.screen, from);
}

void WaitForClockChange() { WaitForClockChange(TimeOfDay()); }

int ArgCount() { return static_cast<int>(state.words.size()); }

std::string ArgWord(int n) {
  // Words count from 1: with two words, 0 and 3 both give an empty string.
  if (n < 1 || n > ArgCount()) return {};
  return state.words[static_cast<size_t>(n - 1)];
}

void ExitProgram(int code) { End(code, {}); }

}  // namespace kit
