// How an outsider brings each game to a point where it is under way (the
// board games in their 50-row picture with a game running, the contest in
// its entry form), and how it ends each game the ordinary way.
#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "pty_program.h"

namespace stress {

// The keys as an xterm sends them.
namespace keys {
inline constexpr std::string_view kF1 = "\x1bOP";
inline constexpr std::string_view kF2 = "\x1bOQ";
inline constexpr std::string_view kF5 = "\x1b[15~";
inline constexpr std::string_view kF8 = "\x1b[19~";
inline constexpr std::string_view kF9 = "\x1b[20~";
inline constexpr std::string_view kF10 = "\x1b[21~";
inline constexpr std::string_view kCtrlC = "\x03";
inline constexpr std::string_view kCtrlBackslash = "\x1c";
inline constexpr std::string_view kCtrlZ = "\x1a";
}  // namespace keys

struct GameDriver {
  std::string name;        // the program's name
  bool boardGame = false;  // switches to the 50-row picture
  bool hasNumberInput = false;
};

// The three games.
const std::vector<GameDriver>& Games();

// The program of that name in the folder of the build under test.
std::string ProgramPath(const std::string& binDir, const std::string& name);

// Types what brings the game under way and waits until it is; false when
// the game never got there.
bool GetUnderWay(pty::Program& game, const GameDriver& driver);
// The keystrokes that bring the game under way, typed blindly at once, for
// a keyboard that is a pipe.
std::string UnderWayKeys(const GameDriver& driver);
// Types what reaches the number input and gives it a non-number.
bool GiveNonNumber(pty::Program& game, const GameDriver& driver);
// Plays on to the game's ordinary end; false when it did not come.
bool EndNormally(pty::Program& game, const GameDriver& driver,
                 std::chrono::seconds timeout);

// The arguments each game starts with in these runs (the contest without
// its delay notices, so a whole contest takes seconds).
std::vector<std::string> ArgumentsFor(const GameDriver& driver);

}  // namespace stress
