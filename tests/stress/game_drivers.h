// How an outsider plays each game: one row of data a game (its arguments,
// how to bring it under way, how to end it, the keys to play it with, what
// to check), for the games the games file lists. The board games are under
// way in their 50-row picture with a game running, the contest in its entry
// form. A game the file lists without a row here is an error, not a guess.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "pty_program.h"
#include "xterm_keys.h"

namespace stress {

namespace keys = kit_test::keys;

// A question the game asks and what is typed once it shows.
struct Step {
  std::string question;  // empty: the game's first question
  std::string keys;
  std::chrono::seconds wait{10};  // how long the question may take
};

struct WeightedKey {
  std::string key;  // a key's name in the soak's table, or its bytes
  int weight;       // how often a player presses it, against the others
};

// What the soak checks once a game of the program is over.
enum class AfterGame {
  kNothing,
  kMineCounts,  // every revealed digit counts its bombs (mirtz)
  kChasePanel,  // the panel's figures stay within their bounds (pelmindo)
};

struct GameDriver {
  std::string name;           // the program's name, as the games file says
  std::string firstQuestion;  // from the games file
  std::vector<std::string> arguments;
  bool boardGame = false;  // switches to the 50-row picture
  // From the start to under way; then `settle`, if it still shows, is
  // waited for briefly (a message that comes and goes as a game starts).
  std::vector<Step> underWay;
  std::string settle;
  // From the start to a non-number typed into a number input; empty for a
  // game without one.
  std::vector<Step> nonNumber;
  // The ordinary end: `quit` typed (again every few seconds, should a
  // question take it as its no) while each of `answers` is given whenever
  // its question shows, until the program ends.
  std::string quit;
  std::vector<Step> answers;
  // The soak's keys.
  std::vector<WeightedKey> soakKeys;
  AfterGame afterGame = AfterGame::kNothing;
  // The allocation count: keys played at random once under way, and the
  // allocations allowed meanwhile. Without play keys the count runs from
  // the first question to the ordinary end.
  std::vector<std::string> playKeys;
  uint64_t allocationsAllowed = 0;
};

// The games of the games file, in its order, each with its row. Ends the
// program with a message when a game has no row.
const std::vector<GameDriver>& Games();
// The game of that name; ends the program with a message for a name the
// games file does not list.
const GameDriver& Driver(std::string_view name);

// The program of that name in the folder of the build under test.
std::string ProgramPath(const std::string& binDir, const std::string& name);

// Waits for each step's question and types its keys; false when one never
// came.
bool TakeSteps(pty::Program& game, const GameDriver& driver,
               const std::vector<Step>& steps);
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

}  // namespace stress
