// The first picture's time over links of several round trips: each program
// starts behind the delay relay (tests/support/delay_relay.cpp) on a
// pseudo-terminal that answers its questions as a dark xterm does, is
// typed what brings it to its picture, and is timed from its start to the
// last byte of its first picture as the terminal gets it (the output after
// the picture's mark, until it has been quiet for 50 ms). The programs take
// turns within each round, so a slower moment of the machine falls on all.
//
//   startup_round_trip --bin build/bin [--runs 5] [--peers /usr/games]
//
// prints, for a window of 80 by 50 and one of 80 by 24, one row per round
// trip and one column per program: the median in milliseconds, and what
// the round trip added to the time at 0 ms.
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "pty_program.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

struct Contender {
  std::string name;
  std::string path;
  std::string typedAhead;   // what brings it from its start to its picture
  std::string pictureMark;  // output that says the picture is being drawn
};

// Answers each run of questions (ending with the device attributes
// request) as a dark xterm whose screen holds 60 rows does, at once; `last`
// is set to the time of each piece of the picture.
void AnswerAsATerminal(pty::Program& program, Clock::time_point& last) {
  auto scanned = std::make_shared<size_t>(0);
  program.OnOutput([&program, &last, scanned](std::string_view chunk) {
    // A request for the window to grow, sent once the terminal has told
    // how many rows fit on its screen, is not part of the picture.
    const bool windowRequest = chunk.starts_with("\x1b[8;") &&
                               chunk.ends_with("t") && chunk.size() < 16;
    if (!windowRequest) last = Clock::now();
    const std::string& output = program.Output();
    for (;;) {
      const size_t request = output.find("\x1b[c", *scanned);
      if (request == std::string::npos) return;
      const std::string_view asked(output.data() + *scanned,
                                   request - *scanned);
      std::string answer;
      if (asked.find("\x1b]11;?") != std::string_view::npos)
        answer += "\x1b]11;rgb:0000/0000/0000\x1b\\";
      if (asked.find("\x1bP$q q") != std::string_view::npos)
        answer += "\x1bP1$r2 q\x1b\\";
      if (asked.find("\x1b[19t") != std::string_view::npos)
        answer += "\x1b[9;60;200t";
      answer += "\x1b[?62;22c";
      *scanned = request + 3;
      program.Type(answer);
    }
  });
}

std::optional<double> FirstPicture(const std::string& relay,
                                   const Contender& contender, int roundTripMs,
                                   int rows) {
  pty::Start start;
  start.rows = rows;
  start.program = relay;
  start.arguments = {std::to_string(roundTripMs), contender.path};
  start.environment = {"CONSOLE_BACKGROUND", "COLORTERM", "COLORFGBG"};
  const Clock::time_point begun = Clock::now();
  pty::Program program(start);
  Clock::time_point last = begun;
  AnswerAsATerminal(program, last);
  program.Type(contender.typedAhead);
  std::optional<double> ms;
  if (program.WaitFor(contender.pictureMark, 10s)) {
    while (program.Pump(50ms)) {
    }
    ms = std::chrono::duration<double, std::milli>(last - begun).count();
  }
  program.Signal(SIGKILL);
  program.WaitForEnd(5s);
  return ms;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t middle = values.size() / 2;
  return values.size() % 2 ? values[middle]
                           : (values[middle - 1] + values[middle]) / 2;
}

bool Runnable(const std::string& path) {
  return !path.empty() && access(path.c_str(), X_OK) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string binDir;
  std::string peerDir = "/usr/games";
  int runs = 5;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--bin") == 0) binDir = argv[i + 1];
    if (std::strcmp(argv[i], "--runs") == 0) runs = std::atoi(argv[i + 1]);
    if (std::strcmp(argv[i], "--peers") == 0) peerDir = argv[i + 1];
  }
  if (binDir.empty() || runs < 1) {
    std::fprintf(stderr,
                 "usage: startup_round_trip --bin DIR [--runs N] "
                 "[--peers DIR]\n");
    return 2;
  }
  const std::string relay = binDir + "/delay_relay";
  const std::string picture = "\x1b[?1049h";
  std::vector<Contender> contenders;
  for (const Contender& contender :
       std::vector<Contender>{{"mirtz", binDir + "/mirtz", "1\r1\r", picture},
                              {"pelmindo", binDir + "/pelmindo", "n", picture},
                              {"freesweep", peerDir + "/freesweep",
                               "\r\r\r\r\r\r\rn", "FreeSweep"},
                              {"robots", peerDir + "/robots", "", "Score"}}) {
    if (Runnable(contender.path)) {
      contenders.push_back(contender);
    } else {
      std::printf("%s: not installed (%s), left out\n", contender.name.c_str(),
                  contender.path.c_str());
    }
  }
  if (!Runnable(relay) || contenders.empty()) {
    std::fprintf(stderr, "startup_round_trip: nothing to run\n");
    return 2;
  }
  const int roundTrips[] = {0, 20, 60, 150};
  for (const int rows : {50, 24}) {
    std::map<std::pair<int, std::string>, std::vector<double>> times;
    for (int run = 0; run < runs; ++run) {
      for (const int roundTrip : roundTrips) {
        for (const Contender& contender : contenders) {
          if (std::optional<double> ms =
                  FirstPicture(relay, contender, roundTrip, rows)) {
            times[{roundTrip, contender.name}].push_back(*ms);
          }
        }
      }
    }
    std::printf(
        "\n80 by %d: first picture, ms (median of %d; in brackets what the "
        "round trip added)\n%-12s",
        rows, runs, "round trip");
    for (const Contender& contender : contenders) {
      std::printf("%20s", contender.name.c_str());
    }
    std::printf("\n");
    for (const int roundTrip : roundTrips) {
      std::printf("%-12s", (std::to_string(roundTrip) + " ms").c_str());
      for (const Contender& contender : contenders) {
        const auto& values = times[{roundTrip, contender.name}];
        const auto& base = times[{0, contender.name}];
        if (values.empty() || base.empty()) {
          std::printf("%20s", "-");
          continue;
        }
        const double median = Median(values);
        char cell[32];
        std::snprintf(cell, sizeof cell, "%.1f (+%.1f)", median,
                      median - Median(base));
        std::printf("%20s", cell);
      }
      std::printf("\n");
    }
  }
  return 0;
}
