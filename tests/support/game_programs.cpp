/*
 * Looks a game up by exact, case-sensitive name in the generated table; the first match wins.
 */
#include "game_programs.h"

#include <algorithm>

#include "game_program_table.h"

namespace kit_test {

std::span<const GameProgram> GamePrograms() { return kGamePrograms; }

const GameProgram* FindGameProgram(std::string_view name) {
  const auto programs = GamePrograms();
  const auto found =
      std::find_if(programs.begin(), programs.end(),
                   [&](const GameProgram& game) { return game.name == name; });
  // Points into the table itself, not at a copy, so callers never free it.
  return found == programs.end() ? nullptr : &*found;
}

}  // namespace kit_test
