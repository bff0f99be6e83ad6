#include "terminal_traits.h"

#include <array>
#include <cmath>

namespace kit {

namespace {

bool LooksLikeUtf8(std::string_view name) {
  std::string lower;
  for (const char c : name) {
    lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  }
  return lower.find("utf-8") != std::string::npos ||
         lower.find("utf8") != std::string::npos;
}

// The families of terminals that read an OSC string without showing it; a
// hardware terminal (vt100, vt220), the Linux console and the like may
// print the question's text.
bool ReadsUnknownSequencesQuietly(std::string_view term) {
  for (std::string_view family :
       {"xterm", "rxvt", "screen", "tmux", "vte", "gnome", "konsole", "kitty",
        "alacritty", "foot", "st-", "wezterm", "iterm", "mintty", "putty",
        "contour", "ms-terminal", "mlterm", "eterm"}) {
    if (term.starts_with(family)) return true;
  }
  return term == "st";
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// One channel of "rgb:" as a fraction: one to four hex digits.
std::optional<double> Channel(std::string_view digits) {
  if (digits.empty() || digits.size() > 4) return std::nullopt;
  int value = 0;
  for (char c : digits) {
    const int digit = HexValue(c);
    if (digit < 0) return std::nullopt;
    value = value * 16 + digit;
  }
  const double full = std::pow(16.0, static_cast<double>(digits.size())) - 1;
  return value / full;
}

// The three channels of a color answer ("rgb:ffff/ffff/ffff", "rgba:"
// with a fourth, ignored), each as a fraction.
std::optional<std::array<double, 3>> ColorChannels(std::string_view color) {
  if (color.starts_with("rgba:")) {
    color.remove_prefix(5);
  } else if (color.starts_with("rgb:")) {
    color.remove_prefix(4);
  } else {
    return std::nullopt;
  }
  std::array<double, 3> channels{};
  for (double& channel : channels) {
    const size_t slash = color.find('/');
    const std::optional<double> value = Channel(color.substr(0, slash));
    if (!value) return std::nullopt;
    channel = *value;
    color = slash == std::string_view::npos ? std::string_view()
                                            : color.substr(slash + 1);
  }
  return channels;
}

double Linear(double channel) {
  return channel <= 0.04045 ? channel / 12.92
                            : std::pow((channel + 0.055) / 1.055, 2.4);
}

}  // namespace

std::optional<std::string_view> TerminalEnvironment::Get(
    std::string_view name) const {
  const auto found = variables.find(name);
  if (found == variables.end()) return std::nullopt;
  return std::string_view(found->second);
}

TerminalTraits TraitsOfEnvironment(const TerminalEnvironment& environment) {
  TerminalTraits traits;
  // The locale as the environment names it, installed or not: the first
  // of these that is set decides, as for the C library.
  std::string_view language;
  for (std::string_view name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const std::optional<std::string_view> value = environment.Get(name);
    if (value && !value->empty()) {
      language = *value;
      break;
    }
  }
  // A UTF-8 locale that is not installed still says what the terminal
  // speaks.
  traits.utf8 = LooksLikeUtf8(environment.codeset) || LooksLikeUtf8(language);
  const std::string_view term = environment.Get("TERM").value_or("");
  // The Linux console declares eight colors: bright ones are bold. It
  // would print part of a cursor-shape sequence.
  traits.brightAsBold = term == "linux";
  traits.cursorShape = term != "linux";
  if (environment.Get("TMUX")) {
    traits.multiplexer = TerminalTraits::Multiplexer::Tmux;
  } else if (environment.Get("STY") || term.starts_with("screen")) {
    traits.multiplexer = TerminalTraits::Multiplexer::Screen;
  }
  const std::string_view direct = environment.Get("COLORTERM").value_or("");
  if (direct == "truecolor" || direct == "24bit") {
    traits.colors = ColorDepth::Direct;
  } else if (term.find("256color") != std::string_view::npos) {
    traits.colors = ColorDepth::Indexed256;
  }
  // GNU screen drops direct color (it shows as black), and COLORTERM there
  // is the outer terminal's, inherited: its 256 colors at most.
  if (traits.multiplexer == TerminalTraits::Multiplexer::Screen &&
      traits.colors == ColorDepth::Direct) {
    traits.colors = ColorDepth::Indexed256;
  }
  const bool rxvt = term.starts_with("rxvt");
  traits.shiftF1SendsF11 = rxvt;
  // konsole marks its children so, whatever TERM says.
  traits.windowResizable = !environment.Get("KONSOLE_VERSION");
  traits.plainText = term.empty() || term == "dumb";
  traits.answersQuestions =
      environment.onTerminal && ReadsUnknownSequencesQuietly(term);
  traits.tellsScreenRows =
      traits.answersQuestions && !rxvt &&
      traits.multiplexer == TerminalTraits::Multiplexer::None;
  const std::string_view chosen =
      environment.Get("CONSOLE_BACKGROUND").value_or("");
  if (chosen == "light" || chosen == "dark") {
    traits.backgroundChosen = true;
    traits.background =
        chosen == "light" ? Background::Light : Background::Dark;
  } else if (traits.brightAsBold) {
    traits.background = Background::Dark;  // the Linux console as it comes
  } else if (std::optional<std::string_view> colorFgBg =
                 environment.Get("COLORFGBG")) {
    traits.background =
        BackgroundOfColorFgBg(*colorFgBg).value_or(Background::Unknown);
  } else {
    // Until the terminal answers, if it ever does, nothing tells.
    traits.background = Background::Unknown;
  }
  traits.functionKeysMayBeTaken = environment.Get("VTE_VERSION") ||
                                  term.starts_with("vte") ||
                                  term.starts_with("gnome");
  const bool vte = traits.functionKeysMayBeTaken;  // every VTE terminal
  traits.resizesInPicture = vte;
  const bool konsole = environment.Get("KONSOLE_VERSION").has_value();
  const bool multiplexer =
      traits.multiplexer != TerminalTraits::Multiplexer::None;
  const bool knownFamily =
      vte || konsole || multiplexer || term.starts_with("xterm") ||
      term.starts_with("rxvt") || term.starts_with("screen") ||
      term.starts_with("tmux") || term.starts_with("alacritty") ||
      term.find("kitty") != term.npos;
  // A multiplexer draws the picture toward its terminal in its own bytes,
  // box lines included, so the line-drawing set would save nothing there.
  traits.lineDrawing = knownFamily && !multiplexer;
  traits.narrowGlyphs = knownFamily && !language.starts_with("ja") &&
                        !language.starts_with("ko") &&
                        !language.starts_with("zh");
  // xterm itself, by the variable it sets for its children, and only where
  // TERM says xterm too, as a terminal started from one inherits it.
  const bool xterm = term.starts_with("xterm") && term != "xterm-kitty" &&
                     environment.Get("XTERM_VERSION").has_value();
  traits.blinks = !multiplexer &&
                  (vte || konsole || xterm || term.starts_with("rxvt-unicode"));
  // alacritty by its TERM, or, where its own terminfo entry is not
  // installed and it says xterm-256color, by the variable it sets for its
  // children, when no other terminal of the xterm family claims them.
  const bool alacritty =
      term.starts_with("alacritty") ||
      (term.starts_with("xterm") && term != "xterm-kitty" && !xterm && !vte &&
       !konsole && environment.Get("ALACRITTY_WINDOW_ID").has_value());
  traits.blinksByPalette = !multiplexer && !traits.blinks &&
                           traits.answersQuestions &&
                           (term == "xterm-kitty" || alacritty);
  // By the variable each terminal sets for its children, and only where
  // TERM says xterm too; kitty and alacritty by their TERM, which goes along
  // over SSH.
  auto version = [&environment](const char* name) {
    const std::string_view value = environment.Get(name).value_or("");
    long number = 0;
    for (char c : value) {
      if (!IsDigit(c) || number > 100000000) break;
      number = number * 10 + (c - '0');
    }
    return number;
  };
  traits.repeats =
      !multiplexer &&
      ((term.starts_with("xterm") &&
        (xterm || version("VTE_VERSION") >= 7000 ||
         version("KONSOLE_VERSION") >= 221200 || term == "xterm-kitty")) ||
       alacritty);
  return traits;
}

std::optional<Background> BackgroundOfColor(std::string_view color) {
  const std::optional<std::array<double, 3>> channels = ColorChannels(color);
  if (!channels) return std::nullopt;
  const double luminance = 0.2126 * Linear((*channels)[0]) +
                           0.7152 * Linear((*channels)[1]) +
                           0.0722 * Linear((*channels)[2]);
  // Black and white text contrast equally at this luminance.
  constexpr double kEvenContrast = 0.179;
  return luminance > kEvenContrast ? Background::Light : Background::Dark;
}

std::optional<Rgb> RgbOfColor(std::string_view color) {
  const std::optional<std::array<double, 3>> channels = ColorChannels(color);
  if (!channels) return std::nullopt;
  auto byte = [](double channel) {
    return static_cast<uint8_t>(std::lround(channel * 255));
  };
  return Rgb{byte((*channels)[0]), byte((*channels)[1]), byte((*channels)[2])};
}

std::optional<Background> BackgroundOfColorFgBg(std::string_view value) {
  const size_t last = value.rfind(';');
  if (last == std::string_view::npos) return std::nullopt;
  const std::string_view background = value.substr(last + 1);
  if (background.empty() || background.size() > 2) return std::nullopt;
  int number = 0;
  for (char c : background) {
    if (!IsDigit(c)) return std::nullopt;
    number = number * 10 + (c - '0');
  }
  return number == 7 || number == 15 ? Background::Light : Background::Dark;
}

void TakeColorAnswer(std::string_view color, TerminalTraits& traits) {
  const std::optional<Background> background = BackgroundOfColor(color);
  if (!background) return;
  if (!traits.backgroundChosen) traits.background = *background;
  if (traits.colors == ColorDepth::Sixteen && !traits.brightAsBold) {
    traits.colors = ColorDepth::Indexed256;
  }
}

}  // namespace kit
