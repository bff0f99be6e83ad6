#include "terminal_traits.h"

#include <langinfo.h>

#include <clocale>
#include <cstdlib>
#include <string>
#include <string_view>

namespace kit {

namespace {

bool LooksLikeUtf8(const char* name) {
  if (name == nullptr) return false;
  std::string lower;
  for (const char* p = name; *p; ++p) {
    lower += static_cast<char>(*p >= 'A' && *p <= 'Z' ? *p + 32 : *p);
  }
  return lower.find("utf-8") != std::string::npos ||
         lower.find("utf8") != std::string::npos;
}

}  // namespace

TerminalTraits DetectTerminalTraits() {
  TerminalTraits traits;
  const char* locale = std::setlocale(LC_CTYPE, "");
  traits.utf8 = locale != nullptr && LooksLikeUtf8(nl_langinfo(CODESET));
  if (!traits.utf8) {
    // A UTF-8 locale that is not installed still says what the terminal
    // speaks; the first of these that is set decides, as for the C library.
    for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
      const char* value = std::getenv(name);
      if (value != nullptr && *value != '\0') {
        traits.utf8 = LooksLikeUtf8(value);
        break;
      }
    }
  }
  // The Linux console declares eight colors: bright ones are bold.
  const char* term = std::getenv("TERM");
  const std::string_view name = term != nullptr ? term : "";
  traits.brightAsBold = name == "linux";
  traits.cursorShape = name != "linux";
  if (std::getenv("TMUX") != nullptr) {
    traits.multiplexer = TerminalTraits::Multiplexer::Tmux;
  } else if (std::getenv("STY") != nullptr || name.starts_with("screen")) {
    traits.multiplexer = TerminalTraits::Multiplexer::Screen;
  }
  const char* colorTerm = std::getenv("COLORTERM");
  const std::string_view direct = colorTerm != nullptr ? colorTerm : "";
  if (direct == "truecolor" || direct == "24bit") {
    traits.colors = ColorDepth::Direct;
  } else if (name.find("256color") != std::string_view::npos) {
    traits.colors = ColorDepth::Indexed256;
  }
  // GNU screen drops direct color (it shows as black), and COLORTERM there
  // is the outer terminal's, inherited: its 256 colors at most.
  if (traits.multiplexer == TerminalTraits::Multiplexer::Screen &&
      traits.colors == ColorDepth::Direct) {
    traits.colors = ColorDepth::Indexed256;
  }
  traits.rxvt = name.starts_with("rxvt");
  // konsole marks its children so, whatever TERM says.
  traits.windowResizable = std::getenv("KONSOLE_VERSION") == nullptr;
  traits.plainText = name.empty() || name == "dumb";
  traits.functionKeysMayBeTaken = std::getenv("VTE_VERSION") != nullptr ||
                                  name.starts_with("vte") ||
                                  name.starts_with("gnome");
  const bool vte = traits.functionKeysMayBeTaken;  // every VTE terminal
  const bool konsole = std::getenv("KONSOLE_VERSION") != nullptr;
  const bool multiplexer =
      traits.multiplexer != TerminalTraits::Multiplexer::None;
  const bool knownFamily =
      vte || konsole || multiplexer || name.starts_with("xterm") ||
      name.starts_with("rxvt") || name.starts_with("screen") ||
      name.starts_with("tmux") || name.starts_with("alacritty") ||
      name.find("kitty") != name.npos;
  // A multiplexer draws the picture toward its terminal in its own bytes,
  // box lines included, so the line-drawing set would save nothing there.
  traits.lineDrawing = knownFamily && !multiplexer;
  // The language of the locale as the environment names it, installed or
  // not, the first of these that is set deciding.
  std::string_view language;
  for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') {
      language = value;
      break;
    }
  }
  traits.narrowGlyphs = knownFamily && !language.starts_with("ja") &&
                        !language.starts_with("ko") &&
                        !language.starts_with("zh");
  traits.blinks =
      !multiplexer && (vte || konsole || name.starts_with("rxvt-unicode"));
  return traits;
}

}  // namespace kit
