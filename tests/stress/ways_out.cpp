// The ways a game can end, each tried on every game in a pseudo-terminal:
// the exit code or signal it must end with, and the terminal given back as
// it was found (the line discipline's settings, the normal screen, autowrap,
// the cursor, the colors, mouse reports and the key modes).
//
//   ways_out --bin build/bin [--runs 20] [--game NAME] [--only WORD]
//
// (--only keeps the ways whose name holds WORD, or the one named exactly
// WORD.)
//
// prints one row per way out and one column per game with the runs that
// passed, then what went wrong in the others; the exit code is 0 when every
// run passed.
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "game_drivers.h"
#include "printable_bytes.h"
#include "pty_program.h"

namespace {

using namespace std::chrono_literals;
using pty::Ending;
using stress::GameDriver;
namespace keys = stress::keys;

// How one run of a way out went: empty when it passed.
using Verdict = std::string;

struct Run {
  pty::Program& game;
  const GameDriver& driver;
};

// The ending a way out must bring, and whether the terminal can still be
// looked at afterwards (not after a hang-up).
struct Expectation {
  std::vector<Ending> endings;
  bool terminalVisible = true;
};

struct WayOut {
  std::string name;
  // Whether the way exists for this game.
  std::function<bool(const GameDriver&)> applies;
  bool keyboardFromPipe = false;
  // Does what the way does, from a game under way (or, for the input error,
  // from the start); returns what the ending must be, or a fault found on
  // the way.
  std::function<Expectation(Run&, std::string& fault)> act;
  // Whether the game starts without a keyboard, its standard input closed.
  bool keyboardClosed = false;
};

constexpr Ending Exit(int code) { return Ending{false, code}; }
constexpr Ending Killed(int signal) { return Ending{true, signal}; }

std::string Join(const std::vector<std::string>& parts) {
  std::string text;
  for (const std::string& part : parts)
    text += (text.empty() ? "" : ", ") + part;
  return text;
}

// The last bytes the game wrote, for a failure that needs to be seen.
std::string Tail(const pty::Program& game) {
  const std::string& output = game.Output();
  return kit_test::PrintableBytes(
      output.substr(output.size() > 160 ? output.size() - 160 : 0));
}

// What is left changed on the terminal now, or empty.
std::string TerminalFault(const pty::Program& game) {
  std::vector<std::string> faults = game.Modes().LeftChanged();
  for (const std::string& setting : game.TermiosChanged())
    faults.push_back(setting);
  return faults.empty() ? std::string() : "terminal left with " + Join(faults);
}

bool Always(const GameDriver&) { return true; }

// A signal from outside, once or in a burst of sends without a gap.
WayOut FromOutside(int signal, bool burst) {
  const std::string name = std::string("SIG") + sigabbrev_np(signal) +
                           (burst ? " x20 from outside" : " from outside");
  return {name, Always, false, [signal, burst](Run& run, std::string&) {
            for (int i = 0; i < (burst ? 20 : 1); ++i) run.game.Signal(signal);
            return Expectation{{Killed(signal)}};
          }};
}

std::vector<WayOut> WaysOut() {
  std::vector<WayOut> ways;
  ways.push_back(
      {"normal end", Always, false, [](Run& run, std::string& fault) {
         if (!stress::EndNormally(run.game, run.driver, 120s)) {
           fault = "the ordinary end never came";
         }
         return Expectation{{Exit(1)}};
       }});
  ways.push_back({"non-number (106)",
                  [](const GameDriver& d) { return !d.nonNumber.empty(); },
                  false,
                  [](Run&, std::string&) { return Expectation{{Exit(106)}}; }});
  ways.push_back({"Ctrl-C", Always, false, [](Run& run, std::string&) {
                    run.game.Type(keys::kCtrlC);
                    return Expectation{{Exit(255)}};
                  }});
  ways.push_back(
      {"Ctrl-C x20 at once", Always, false, [](Run& run, std::string&) {
         std::string burst;
         for (int i = 0; i < 20; ++i) burst += keys::kCtrlC;
         run.game.Type(burst);
         return Expectation{{Exit(255)}};
       }});
  ways.push_back(
      {"Ctrl-C twice 1 ms apart", Always, false, [](Run& run, std::string&) {
         run.game.Type(keys::kCtrlC);
         std::this_thread::sleep_for(1ms);
         run.game.Type(keys::kCtrlC);
         return Expectation{{Exit(255)}};
       }});
  ways.push_back(
      {"Ctrl-\\ x20 at once", Always, false, [](Run& run, std::string&) {
         std::string burst;
         for (int i = 0; i < 20; ++i) burst += keys::kCtrlBackslash;
         run.game.Type(burst);
         // The quit character may be a plain key while a game
         // runs; then Ctrl-C ends it.
         if (!run.game.WaitForEnd(1s)) run.game.Type(keys::kCtrlC);
         return Expectation{{Killed(SIGQUIT), Exit(255)}};
       }});
  for (int signal : {SIGTERM, SIGHUP, SIGQUIT, SIGSEGV, SIGABRT}) {
    ways.push_back(FromOutside(signal, false));
    ways.push_back(FromOutside(signal, true));
  }
  ways.push_back(
      {"hang-up", Always, false, [](Run& run, std::string&) {
         run.game.HangUp();
         return Expectation{{Killed(SIGHUP), Exit(255), Exit(1)}, false};
       }});
  ways.push_back(
      {"keyboard at its end", Always, true, [](Run& run, std::string&) {
         run.game.Pump(500ms);
         run.game.CloseKeyboard();
         return Expectation{{Exit(255)}};
       }});
  ways.push_back({"no keyboard at all", Always, false,
                  [](Run& run, std::string&) {
                    run.game.Pump(500ms);
                    return Expectation{{Exit(255)}};
                  },
                  true});
  ways.push_back(
      {"Ctrl-Z, fg, Ctrl-C", Always, false, [](Run& run, std::string& fault) {
         run.game.Type(keys::kCtrlZ);
         if (!run.game.WaitForStop(5s)) {
           fault = "Ctrl-Z did not stop the game";
         } else if (const std::string left = TerminalFault(run.game);
                    !left.empty()) {
           fault = "while stopped: " + left;
         }
         run.game.Continue();
         run.game.Pump(300ms);
         if (fault.empty() && run.driver.boardGame &&
             !run.game.Modes().OnAlternateScreen()) {
           fault = "after fg the picture did not come back";
         }
         run.game.Type(keys::kCtrlC);
         return Expectation{{Exit(255)}};
       }});
  ways.push_back(
      {"stalled reader, Ctrl-C twice", Always, false,
       [](Run& run, std::string& fault) {
         if (!run.game.OutputKeptOnSignals()) {
           fault = "during play a signal character discards unread output";
         }
         // A resize makes the picture repaint in full while the
         // terminal reads nothing; both presses come before the
         // game can act on the first.
         run.game.Resize(81, 50);
         std::this_thread::sleep_for(200ms);
         run.game.Type(std::string(keys::kCtrlC) + std::string(keys::kCtrlC));
         std::this_thread::sleep_for(200ms);
         return Expectation{{Exit(255)}};
       }});
  ways.push_back({"stalled reader, Ctrl-C, again 100 ms on", Always, false,
                  [](Run& run, std::string&) {
                    // The second press comes once the game has given the
                    // terminal back, while the repaint and the give-back are
                    // still unread: it must not throw them away.
                    run.game.Resize(81, 50);
                    std::this_thread::sleep_for(200ms);
                    run.game.Type(keys::kCtrlC);
                    std::this_thread::sleep_for(100ms);
                    run.game.Type(keys::kCtrlC);
                    std::this_thread::sleep_for(200ms);
                    return Expectation{{Exit(255)}};
                  }});
  return ways;
}

Verdict RunOnce(const std::string& binDir, const WayOut& way,
                const GameDriver& driver) {
  pty::Start start;
  start.program = stress::ProgramPath(binDir, driver.name);
  start.arguments = driver.arguments;
  start.keyboardFromPipe = way.keyboardFromPipe;
  start.keyboardClosed = way.keyboardClosed;
  pty::Program game(start);
  if (way.keyboardClosed) {
    // Nothing can be typed: the game ends by itself.
  } else if (way.keyboardFromPipe) {
    game.Type(stress::UnderWayKeys(driver));
  } else if (way.name.rfind("non-number", 0) == 0) {
    if (!stress::GiveNonNumber(game, driver))
      return "never reached the number input: " + Tail(game);
  } else if (!stress::GetUnderWay(game, driver)) {
    return "never got under way: " + Tail(game);
  }
  Run run{game, driver};
  std::string fault;
  const Expectation expected = way.act(run, fault);
  const std::optional<Ending> ending = game.WaitForEnd(20s);
  if (!ending) return "still running after 20 s: " + Tail(game);
  bool expectedEnding = false;
  for (const Ending& allowed : expected.endings)
    expectedEnding |= *ending == allowed;
  std::vector<std::string> faults;
  if (!fault.empty()) faults.push_back(fault);
  if (!expectedEnding) faults.push_back("ended by " + pty::Describe(*ending));
  if (expected.terminalVisible) {
    if (const std::string left = TerminalFault(game); !left.empty()) {
      faults.push_back(left + "; the last bytes: " + Tail(game));
    }
  }
  return Join(faults);
}

}  // namespace

int main(int argc, char** argv) {
  std::string binDir;
  std::string only;
  std::string gameName;
  int runs = 1;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--bin") == 0) binDir = argv[i + 1];
    if (std::strcmp(argv[i], "--runs") == 0) runs = std::atoi(argv[i + 1]);
    if (std::strcmp(argv[i], "--only") == 0) only = argv[i + 1];
    if (std::strcmp(argv[i], "--game") == 0) gameName = argv[i + 1];
  }
  if (binDir.empty() || runs < 1) {
    std::fprintf(
        stderr,
        "usage: ways_out --bin DIR [--runs N] [--game NAME] [--only WORD]\n");
    return 2;
  }
  std::vector<GameDriver> games;
  if (gameName.empty()) {
    games = stress::Games();
  } else {
    games.push_back(stress::Driver(gameName));
  }
  std::printf("%-32s", "way out");
  for (const GameDriver& game : games) std::printf(" %10s", game.name.c_str());
  std::printf("\n");
  std::vector<std::string> failures;
  const std::vector<WayOut> ways = WaysOut();
  for (const WayOut& way : ways) {
    const bool exactly =
        std::any_of(ways.begin(), ways.end(),
                    [&](const WayOut& w) { return w.name == only; });
    if (!only.empty() && (exactly ? way.name != only
                                  : way.name.find(only) == std::string::npos)) {
      continue;
    }
    std::printf("%-32s", way.name.c_str());
    std::fflush(stdout);
    for (const GameDriver& game : games) {
      if (!way.applies(game)) {
        std::printf(" %10s", "-");
        continue;
      }
      int passed = 0;
      for (int run = 0; run < runs; ++run) {
        const Verdict verdict = RunOnce(binDir, way, game);
        if (verdict.empty()) {
          ++passed;
        } else {
          failures.push_back(way.name + " / " + game.name + ": " + verdict);
        }
      }
      std::printf(" %7d/%-2d", passed, runs);
      std::fflush(stdout);
    }
    std::printf("\n");
  }
  for (const std::string& failure : failures)
    std::printf("FAIL %s\n", failure.c_str());
  return failures.empty() ? 0 : 1;
}
