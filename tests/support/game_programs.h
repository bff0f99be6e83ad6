// Every game of the games file as the virtual console runs it, for what
// plays a whole program from a fresh state (the pictures, the browser
// tests' sessions). The build writes the table from the games file, so
// nothing here names a game: a game's folder FOLDER has the namespace
// FOLDER, FOLDER_program.h declares kDescription and RunProgram, and
// FOLDER_state.h declares ResetState.
#pragma once

#include <span>
#include <string_view>

#include "console_kit.h"

namespace kit_test {

struct GameProgram {
  std::string_view name;  // the program's name, as the games file has it
  const kit::ProgramDescription* description;
  void (*resetState)();  // the game's state as at program start
  void (*run)();         // the whole program, from the banner to the goodbye
};

// In the games file's order.
std::span<const GameProgram> GamePrograms();

// The game whose program is named so, or null when no game is.
const GameProgram* FindGameProgram(std::string_view name);

}  // namespace kit_test
