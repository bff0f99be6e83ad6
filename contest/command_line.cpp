// The command line: nothing, or one hidden word.
#include <string>

#include "console_kit.h"
#include "contest_run.h"
#include "contest_state.h"

namespace contest {

namespace {

constexpr std::size_t kWordLimit = 64;

}  // namespace

void StopWithError(std::string_view message) {
  kit::WriteText("error: ");
  kit::WriteLine(message);
  kit::ExitProgram(6);
}

// Only changes flags away from their defaults, so the caller must set those first. Words must
// match exactly, in lower case.
void ReadCommandLine() {
  if (kit::ArgCount() == 0) return;
  if (kit::ArgCount() > 1) StopWithError("invalid commandline.");

  // StopWithError does not return, so exactly one argument is left here. A word cut to 64
  // characters is still too long to match.
  const std::string word = kit::ArgWord(1).substr(0, kWordLimit);
  if (word == "quibly") {
    game.run.announcementsOn = false;
  } else if (word == "plonk") {
    game.rankingRigged = true;
  } else if (word == "wobbera") {
    game.run.announcementsOn = false;
    game.rankingRigged = true;
  } else {
    StopWithError("invalid commandline.");
  }
}

}  // namespace contest
