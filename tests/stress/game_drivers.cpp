#include "game_drivers.h"

#include <utility>

namespace stress {

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// What the contest's form asks and what the player answers.
const std::vector<std::pair<std::string, std::string>>& ContestForm() {
  static const std::vector<std::pair<std::string, std::string>> form{
      {"what is your handle: ", "zed"},
      {"what is the most leet group you are in: ", "plonkers"},
      {"give your email address: ", "zed@mail.example"},
      {"what country do you live in: ", "nowhere"},
      {"enter your gme.  for negative just enter 0: ", "1200"},
      {"enter a filename.  8 characters plus .mp3 or .wav extension: ",
       "zedsong.mp3"},
      {"(y/n): ", "y"},
      {"press enter: ", ""}};
  return form;
}

bool EndsWith(std::string_view text, std::string_view tail) {
  return text.size() >= tail.size() &&
         text.substr(text.size() - tail.size()) == tail;
}

}  // namespace

const std::vector<GameDriver>& Games() {
  static const std::vector<GameDriver> games{{"trakorama", false, true},
                                             {"pelmindo", true, false},
                                             {"mirtz", true, true}};
  return games;
}

std::string ProgramPath(const std::string& binDir, const std::string& name) {
  return binDir + "/" + name;
}

std::vector<std::string> ArgumentsFor(const GameDriver& driver) {
  if (driver.name == "trakorama") return {"quibly"};
  return {};
}

std::string UnderWayKeys(const GameDriver& driver) {
  if (driver.name == "trakorama") return "zed\r";
  if (driver.name == "pelmindo") return "n" + std::string(keys::kF1);
  return "1\r1\r" + std::string(keys::kF1);
}

bool GetUnderWay(pty::Program& game, const GameDriver& driver) {
  if (driver.name == "trakorama") {
    if (!game.WaitFor("what is your handle: ", 10s)) return false;
    game.Mark();
    game.Type("zed\r");
    return game.WaitFor("what is the most leet group you are in: ", 10s);
  }
  if (driver.name == "pelmindo") {
    if (!game.WaitFor("(y/n): ", 10s)) return false;
    game.Mark();
    game.Type("n");
    if (!game.WaitFor("hit f10 to quit game", 20s)) return false;
    game.Mark();
    game.Type(keys::kF1);
    // The new chase places its kops.
    game.WaitFor("\x1b[31mk", 5s);
    game.Pump(300ms);
    return true;
  }
  if (!game.WaitFor("choose now ==>", 10s)) return false;
  game.Mark();
  game.Type("1\r");
  if (!game.WaitFor("choose a board size.", 10s)) return false;
  game.Mark();
  game.Type("1\r");
  if (!game.WaitFor("press f10 to quit", 20s)) return false;
  game.Mark();
  game.Type(keys::kF1);
  // The wait message comes and goes while the bombs are placed.
  game.WaitFor("please wait", 5s);
  game.Pump(300ms);
  return true;
}

bool GiveNonNumber(pty::Program& game, const GameDriver& driver) {
  if (driver.name == "mirtz") {
    if (!game.WaitFor("choose now ==>", 10s)) return false;
    game.Type("12x\r");
    return true;
  }
  for (const auto& [prompt, answer] : ContestForm()) {
    if (!game.WaitFor(prompt, 10s)) return false;
    game.Mark();
    if (prompt.find("gme") != std::string::npos) {
      game.Type("12x\r");
      return true;
    }
    game.Type(answer + "\r");
  }
  return false;
}

bool EndNormally(pty::Program& game, const GameDriver& driver,
                 std::chrono::seconds timeout) {
  if (driver.boardGame) {
    // F10 asks; "y" answers. A question already standing (F1's or F9's)
    // takes this F10 as its "no", and keys still queued may act first, so
    // ask again until the program ends or the time is up.
    const auto deadline = Clock::now() + timeout;
    while (Clock::now() < deadline) {
      game.Mark();
      game.Type(keys::kF10);
      if (game.WaitFor("are you sure", 5s)) {
        game.Type("y");
        if (game.WaitForEnd(5s)) return true;
      }
      if (game.WaitForEnd(0ms)) return true;
    }
    return false;
  }
  // The contest: every prompt answered as it comes, to the goodbye.
  const auto deadline = Clock::now() + timeout;
  size_t answered = 0;
  while (Clock::now() < deadline) {
    if (game.WaitForEnd(0ms)) return true;
    game.Pump(20ms);
    const std::string_view tail =
        std::string_view(game.Output()).substr(answered);
    for (const auto& [prompt, answer] : ContestForm()) {
      if (EndsWith(tail, prompt)) {
        game.Type(answer + "\r");
        answered = game.Output().size();
        break;
      }
    }
  }
  return false;
}

}  // namespace stress
