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
#include <cctype>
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
  pty::Program& game;  // the game, or the shell it runs under
  const GameDriver& driver;
  // Under a shell: the terminal's settings as the shell ran the game with
  // them (stty -g).
  std::string shellModes;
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
  // How the terminal differs from the plain one, if it does.
  std::function<void(pty::Start&)> prepare = nullptr;
  // The game runs under an interactive zsh, started as a command at its
  // prompt, instead of alone; the ending is the shell's.
  bool underZsh = false;
  // The way is taken from the start, before anything is typed.
  bool atStart = false;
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
bool BoardGames(const GameDriver& driver) { return driver.boardGame; }

// zsh, where it is installed.
std::string ZshPath() {
  for (const char* path : {"/usr/bin/zsh", "/bin/zsh"}) {
    if (access(path, X_OK) == 0) return path;
  }
  return {};
}

// The shell under way: the terminal's settings as it runs a command with
// them, and the last command's exit status. Nothing if it did not answer.
struct ShellState {
  std::string modes;
  int status = -1;
};
std::optional<ShellState> AskShell(pty::Program& shell) {
  const size_t from = shell.Output().size();
  // The echo of the command line shows the command substitution itself;
  // only the answer has the settings' digits after the marker.
  shell.Type("echo \"[$?] modes <<$(stty -g)>>\"\r");
  const std::string marker = "] modes <<";
  const auto deadline = std::chrono::steady_clock::now() + 5s;
  while (std::chrono::steady_clock::now() < deadline) {
    shell.Pump(20ms);
    const std::string& output = shell.Output();
    for (size_t at = output.find(marker, from); at != std::string::npos;
         at = output.find(marker, at + 1)) {
      const size_t begin = at + marker.size();
      const size_t end = output.find(">>", begin);
      const size_t open = output.rfind('[', at);
      if (end == std::string::npos || open == std::string::npos ||
          open < from ||
          !std::isxdigit(static_cast<unsigned char>(output[begin]))) {
        continue;
      }
      return ShellState{output.substr(begin, end - begin),
                        std::atoi(output.c_str() + open + 1)};
    }
  }
  return std::nullopt;
}

// Reads until the condition holds, or 15 s have passed (only a failure
// waits that long, and a loaded machine may take several seconds);
// whether it held.
bool Until(pty::Program& game, const std::function<bool()>& condition) {
  const auto deadline = std::chrono::steady_clock::now() + 15s;
  while (!condition() && std::chrono::steady_clock::now() < deadline) {
    game.Pump(20ms);
  }
  return condition();
}

// Reads what the game writes for this long.
void ReadFor(pty::Program& game, std::chrono::milliseconds duration) {
  const auto end = std::chrono::steady_clock::now() + duration;
  while (std::chrono::steady_clock::now() < end) game.Pump(5ms);
}

bool WindowRows(pty::Program& game, int rows) {
  return Until(game, [&] { return game.Rows() == rows; });
}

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
         if (!run.driver.boardGame) {
           run.game.Pump(300ms);
         } else if (!Until(
                        run.game,
                        [&] { return run.game.Modes().OnAlternateScreen(); }) &&
                    fault.empty()) {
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
  // zsh takes the terminal back at a stop and keeps the settings a job
  // leaves at its end as its own: settings taken while the game is behind
  // the shell (its line editor's) would stay for every later command.
  WayOut zsh{
      "zsh: Ctrl-Z, continued behind, fg", Always, false,
      [](Run& run, std::string& fault) {
        pty::Program& shell = run.game;
        shell.Mark();
        shell.Type(keys::kCtrlZ);
        const std::optional<pid_t> game =
            shell.WaitFor("suspended", 5s) ? shell.ChildNamed(run.driver.name)
                                           : std::nullopt;
        if (!game) {
          fault = "Ctrl-Z did not stop the game";
        } else {
          // As `kill -CONT` from another terminal: the game runs
          // on behind the shell, which keeps the terminal.
          const size_t behind = shell.Output().size();
          kill(*game, SIGCONT);
          shell.Pump(500ms);
          if (shell.Output().find("\x1b[?1049h", behind) != std::string::npos ||
              shell.OutputKeptOnSignals()) {
            fault = "continued behind the shell, it took the terminal";
          }
          shell.Type("fg\r");
          // In front again, the game's own settings are back (only they
          // keep output on signals), and so is the picture.
          if (!Until(shell, [&] { return shell.OutputKeptOnSignals(); })) {
            fault = "after fg the game never took the terminal back";
          } else if (run.driver.boardGame && !Until(shell, [&] {
                       return shell.Modes().OnAlternateScreen();
                     })) {
            fault = "after fg the picture did not come back";
          }
        }
        shell.Mark();
        shell.Type(keys::kCtrlC);
        // What is typed before the game has ended is the game's; the
        // shell's line editor is back when it turns bracketed paste on.
        shell.WaitFor("\x1b[?2004h", 10s);
        const std::optional<ShellState> after = AskShell(shell);
        if (!after) {
          fault += (fault.empty() ? "" : "; ") +
                   std::string("the shell did not answer after the game");
        } else {
          if (after->status != 255) {
            fault += (fault.empty() ? "" : "; ") +
                     std::string("the game ended with ") +
                     std::to_string(after->status);
          }
          if (after->modes != run.shellModes) {
            fault += (fault.empty() ? "" : "; ") +
                     std::string("the shell's settings went from ") +
                     run.shellModes + " to " + after->modes;
          }
        }
        shell.Type("exit 0\r");
        return Expectation{{Exit(0)}};
      }};
  zsh.underZsh = true;
  ways.push_back(zsh);
  // `game | tee log`: Ctrl-C ends the reader of the pipe as well.
  WayOut pipe{"output piped, Ctrl-C", Always, false,
              [](Run& run, std::string&) {
                run.game.Type(keys::kCtrlC);
                return Expectation{{Exit(255)}};
              }};
  pipe.prepare = [](pty::Start& start) { start.outputThroughPipe = true; };
  ways.push_back(pipe);
  // A window grown for the picture is the shell's size again while the
  // game is stopped, and grown again once it runs on.
  WayOut size{"window size across Ctrl-Z", BoardGames, false,
              [](Run& run, std::string& fault) {
                pty::Program& game = run.game;
                if (!WindowRows(game, 50)) {
                  fault = "the window was never grown to 50 rows";
                }
                game.Type(keys::kCtrlZ);
                if (!game.WaitForStop(5s)) {
                  fault = "Ctrl-Z did not stop the game";
                } else if (!WindowRows(game, 30)) {
                  fault = "stopped with the window still " +
                          std::to_string(game.Rows()) + " rows";
                }
                game.Continue();
                if (fault.empty() && !WindowRows(game, 50)) {
                  fault = "after fg the window was not grown again";
                }
                game.Type(keys::kCtrlC);
                game.WaitForEnd(20s);
                if (fault.empty() && game.Rows() != 30) {
                  fault = "ended with the window " +
                          std::to_string(game.Rows()) + " rows";
                }
                return Expectation{{Exit(255)}};
              }};
  size.prepare = [](pty::Start& start) {
    start.rows = 30;
    start.answersAsXterm = true;
  };
  ways.push_back(size);
  // Ctrl-C and Ctrl-Z 150 ms after the start, while the terminal's answers
  // to the start-up questions are still on their way (they come at
  // 300 ms): the game takes them before it leaves or stops, so that none
  // is left for the shell to read as typed.
  const auto lateAnswers = [](pty::Start& start) {
    start.answersAsXterm = true;
    start.answerDelay = 300ms;
  };
  WayOut breakEarly{"Ctrl-C at 150 ms, answers at 300", Always, false,
                    [](Run& run, std::string&) {
                      ReadFor(run.game, 150ms);
                      run.game.Type(keys::kCtrlC);
                      return Expectation{{Exit(255)}};
                    }};
  breakEarly.prepare = lateAnswers;
  breakEarly.atStart = true;
  ways.push_back(breakEarly);
  WayOut stopEarly{"Ctrl-Z at 150 ms, answers at 300", Always, false,
                   [](Run& run, std::string& fault) {
                     pty::Program& game = run.game;
                     ReadFor(game, 150ms);
                     game.Type(keys::kCtrlZ);
                     if (!game.WaitForStop(5s)) {
                       fault = "Ctrl-Z did not stop the game";
                     } else if (const std::string unread = game.UnreadInput();
                                !unread.empty()) {
                       fault = "stopped, it left for the shell: " +
                               kit_test::PrintableBytes(unread);
                     }
                     game.Continue();
                     game.Pump(300ms);
                     game.Type(keys::kCtrlC);
                     return Expectation{{Exit(255)}};
                   }};
  stopEarly.prepare = lateAnswers;
  stopEarly.atStart = true;
  ways.push_back(stopEarly);
  return ways;
}

// The game's command line, for a shell to run.
std::string CommandLine(const std::string& program,
                        const std::vector<std::string>& arguments) {
  std::string line = program;
  for (const std::string& argument : arguments) line += " " + argument;
  return line;
}

Verdict RunOnce(const std::string& binDir, const WayOut& way,
                const GameDriver& driver) {
  pty::Start start;
  start.program = stress::ProgramPath(binDir, driver.name);
  start.arguments = driver.arguments;
  start.keyboardFromPipe = way.keyboardFromPipe;
  start.keyboardClosed = way.keyboardClosed;
  if (way.prepare) way.prepare(start);
  const std::string gameCommand = CommandLine(start.program, start.arguments);
  if (way.underZsh) {
    start.program = ZshPath();
    if (start.program.empty())
      return "zsh is not installed (./run-tests installs it)";
    start.arguments = {"-f"};
  }
  pty::Program game(start);
  std::string shellModes;
  if (way.underZsh) {
    const std::optional<ShellState> before = AskShell(game);
    if (!before) return "zsh never answered: " + Tail(game);
    shellModes = before->modes;
    game.Type(gameCommand + "\r");
  }
  if (way.keyboardClosed || way.atStart) {
    // Nothing is typed to bring the game under way.
  } else if (way.keyboardFromPipe) {
    game.Type(stress::UnderWayKeys(driver));
  } else if (way.name.rfind("non-number", 0) == 0) {
    if (!stress::GiveNonNumber(game, driver))
      return "never reached the number input: " + Tail(game);
  } else if (!stress::GetUnderWay(game, driver)) {
    return "never got under way: " + Tail(game);
  }
  Run run{game, driver, shellModes};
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
    // Whatever was typed for the game dies with it, never left for the
    // shell to run.
    if (const std::string unread = game.UnreadInput(); !unread.empty()) {
      faults.push_back("left unread for the shell: " +
                       kit_test::PrintableBytes(unread));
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
