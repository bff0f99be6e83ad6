// The state of the one console of the process, shared by the kit's
// services.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console_kit.h"
#include "device.h"
#include "screen.h"

namespace kit {

struct ConsoleState {
  Screen screen;
  Device* device = nullptr;
  ProgramDescription description;
  // The scan code of an extended key whose leading 0 was returned.
  std::optional<uint8_t> pendingScan;
  uint8_t statusColor = 15;
  std::vector<std::string> words;
};

ConsoleState& TheConsole();

// Writes the message and a line break, then ends the program with the
// code; a device that takes the picture away repeats the message on the
// terminal's own screen.
[[noreturn]] void ExitWithMessage(int code, std::string_view message);
// Ends the program if Ctrl-Break was pressed.
void ActOnBreak();
// The next key from the device, ending the program on Ctrl-Break.
std::optional<Key> NextKey(KeyReading reading);
// GetKey for a typed answer (a single key, or a key of a typed line):
// meanwhile the terminal's cursor stands at the cursor, where the answer
// goes.
uint8_t GetAnswerKey(KeyReading reading);

}  // namespace kit
