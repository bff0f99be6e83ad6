/*
 * Gathers chosen environment variables, the locale's character set and whether both descriptors
 * are terminals, from which the terminal's traits are derived.
 */
#include "terminal_environment.h"

#include <langinfo.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>

namespace kit {

TerminalEnvironment ReadTerminalEnvironment(int inputFd, int outputFd) {
  TerminalEnvironment environment;
  // Until this call the process is in the "C" locale, and nl_langinfo would name that locale's
  // character set instead of the user's.
  if (std::setlocale(LC_CTYPE, "") != nullptr) {
    environment.codeset = nl_langinfo(CODESET);
  }
  for (const char* name :
       {"TERM", "COLORTERM", "STY", "TMUX", "KONSOLE_VERSION", "VTE_VERSION",
        "XTERM_VERSION", "COLORFGBG", "CONSOLE_BACKGROUND", "LC_ALL",
        "LC_CTYPE", "LANG"}) {
    if (const char* value = std::getenv(name)) {
      environment.variables.emplace(name, value);
    }
  }
  environment.onTerminal = isatty(inputFd) && isatty(outputFd);
  return environment;
}

TerminalTraits DetectTerminalTraits(int inputFd, int outputFd) {
  return TraitsOfEnvironment(ReadTerminalEnvironment(inputFd, outputFd));
}

}  // namespace kit
