// The benchmarks' side of a terminal: answering a program's start-up
// questions as a terminal on a dark background does, and reading until the
// program falls quiet.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "pty_program.h"

namespace bench {

// What a terminal answers to the questions asked before a device
// attributes request, beyond its background's colour.
using MoreAnswers = std::function<std::string(std::string_view asked)>;

// The colour xterm gives palette entry `index` as it comes, as an answer
// (OSC 4) names it.
inline std::string XtermPaletteColor(int index) {
  static const int kSixteen[16] = {0x000000, 0xcd0000, 0x00cd00, 0xcdcd00,
                                   0x0000ee, 0xcd00cd, 0x00cdcd, 0xe5e5e5,
                                   0x7f7f7f, 0xff0000, 0x00ff00, 0xffff00,
                                   0x5c5cff, 0xff00ff, 0x00ffff, 0xffffff};
  int red, green, blue;
  if (index < 16) {
    red = kSixteen[index] >> 16;
    green = kSixteen[index] >> 8 & 255;
    blue = kSixteen[index] & 255;
  } else if (index < 232) {
    auto level = [](int n) { return n == 0 ? 0 : 55 + 40 * n; };
    red = level((index - 16) / 36);
    green = level((index - 16) / 6 % 6);
    blue = level((index - 16) % 6);
  } else {
    red = green = blue = 8 + 10 * (index - 232);
  }
  char text[64];
  std::snprintf(text, sizeof text, "rgb:%02x%02x/%02x%02x/%02x%02x", red, red,
                green, green, blue, blue);
  return text;
}

// The answers to the palette questions among `asked` (OSC 4 ; n ; ?, one
// entry or more a question), each entry in a string of its own, and to
// the default foreground's (OSC 10), as xterm gives them.
inline std::string PaletteAnswers(std::string_view asked) {
  std::string answer;
  if (asked.find("\x1b]10;?") != std::string_view::npos)
    answer += "\x1b]10;rgb:ffff/ffff/ffff\x1b\\";
  for (size_t at = asked.find("\x1b]4;"); at != std::string_view::npos;
       at = asked.find("\x1b]4;", at + 1)) {
    std::string_view pairs = asked.substr(at + 4);
    pairs = pairs.substr(0, pairs.find_first_of("\a\x1b"));
    while (!pairs.empty()) {
      const size_t semicolon = pairs.find(';');
      if (semicolon == std::string_view::npos) break;
      const int index =
          std::atoi(std::string(pairs.substr(0, semicolon)).c_str());
      pairs.remove_prefix(std::min(pairs.size(), semicolon + 3));  // "n;?;"
      if (index >= 0 && index < 256)
        answer += "\x1b]4;" + std::to_string(index) + ";" +
                  XtermPaletteColor(index) + "\x1b\\";
    }
  }
  return answer;
}

// Each run of questions ends with the device attributes request; the
// answers go back as soon as it is in: the background's colour (black) if
// asked, the palette's and the foreground's (PaletteAnswers), then what
// `more` gives, then the attributes. `seen`, where given, is told of each
// piece of output first.
inline void AnswerAsATerminal(pty::Program& game, MoreAnswers more = {},
                              std::function<void(std::string_view)> seen = {}) {
  auto scanned = std::make_shared<size_t>(0);
  game.OnOutput([&game, more, seen, scanned](std::string_view chunk) {
    if (seen) seen(chunk);
    const std::string& output = game.Output();
    for (;;) {
      const size_t request = output.find("\x1b[c", *scanned);
      if (request == std::string::npos) return;
      const std::string_view asked(output.data() + *scanned,
                                   request - *scanned);
      std::string answer;
      if (asked.find("\x1b]11;?") != std::string_view::npos)
        answer += "\x1b]11;rgb:0000/0000/0000\x1b\\";
      answer += PaletteAnswers(asked);
      if (more) answer += more(asked);
      answer += "\x1b[?62;22c";
      *scanned = request + 3;
      game.Type(answer);
    }
  });
}

// Reads until the program has written nothing for `quiet`.
inline void ReadUntilQuiet(pty::Program& game,
                           std::chrono::milliseconds quiet) {
  while (game.Pump(quiet)) {
  }
}

}  // namespace bench
