// The benchmarks' side of a terminal: answering a program's start-up
// questions as a terminal on a dark background does, and reading until the
// program falls quiet.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "pty_program.h"

namespace bench {

// What a terminal answers to the questions asked before a device
// attributes request, beyond its background's colour.
using MoreAnswers = std::function<std::string(std::string_view asked)>;

// Each run of questions ends with the device attributes request; the
// answers go back as soon as it is in: the background's colour (black) if
// asked, then what `more` gives, then the attributes. `seen`, where given,
// is told of each piece of output first.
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
