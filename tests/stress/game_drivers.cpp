#include "game_drivers.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace stress {

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

std::string Keys(std::string_view key) { return std::string(key); }

// The contest's entry form, question by question, with the player's answers.
const std::vector<Step> kContestForm{
    {"what is your handle: ", "zed\r"},
    {"what is the most leet group you are in: ", "plonkers\r"},
    {"give your email address: ", "zed@mail.example\r"},
    {"what country do you live in: ", "nowhere\r"},
    {"enter your gme.  for negative just enter 0: ", "1200\r"},
    {"enter a filename.  8 characters plus .mp3 or .wav extension: ",
     "zedsong.mp3\r"},
    {"(y/n): ", "y\r"},
    {"press enter: ", "\r"}};

// The form up to its number, which is given a non-number.
std::vector<Step> ContestNonNumber() {
  std::vector<Step> steps(kContestForm.begin(), kContestForm.begin() + 5);
  steps.back().keys = "12x\r";
  return steps;
}

// A board game asks "are you sure" after F10; "y" ends it.
const std::vector<Step> kSure{{"are you sure", "y"}};

// One row a game, by the program's name.
std::vector<GameDriver> Rows() {
  std::vector<GameDriver> rows;

  GameDriver contest;
  contest.name = "trakorama";
  contest.arguments = {"quibly"};  // without the delay notices: seconds long
  contest.underWay = {{"", "zed\r"}, kContestForm[1]};
  contest.underWay.back().keys.clear();
  contest.nonNumber = ContestNonNumber();
  contest.answers = kContestForm;
  contest.soakKeys = {{"\r", 10}, {"y", 6}, {"n", 3}, {"a", 4},    {"z", 4},
                      {"7", 4},   {"0", 3}, {" ", 3}, {"\x7f", 2}, {"\x1b", 1},
                      {".", 2},   {"@", 1}, {"-", 1}, {"Up", 1},   {"F1", 1}};
  // Only the entry form's longer answers are kept as texts of their own.
  contest.allocationsAllowed = 8;
  rows.push_back(contest);

  GameDriver chase;
  chase.name = "pelmindo";
  chase.boardGame = true;
  chase.underWay = {{"", "n"}, {"hit f10 to quit game", Keys(keys::kF1), 20s}};
  chase.settle = "\x1b[31mk";  // the new chase places its kops
  chase.quit = keys::kF10;
  chase.answers = kSure;
  chase.soakKeys = {{"Up", 12}, {"Down", 12}, {"Left", 12}, {"Right", 12},
                    {" ", 6},   {"b", 3},     {"F1", 2},    {"F2", 1},
                    {"F3", 1},  {"F5", 1},    {"F8", 1},    {"F9", 1},
                    {"F10", 1}, {"n", 3},     {"y", 2}};
  chase.afterGame = AfterGame::kChasePanel;
  chase.playKeys = {Keys(keys::kUp),
                    Keys(keys::kDown),
                    Keys(keys::kRight),
                    Keys(keys::kLeft),
                    " ",
                    "b",
                    Keys(keys::kF3)};
  rows.push_back(chase);

  GameDriver mines;
  mines.name = "mirtz";
  mines.boardGame = true;
  mines.underWay = {{"", "1\r"},
                    {"choose a board size.", "1\r"},
                    {"press f10 to quit", Keys(keys::kF1), 20s}};
  mines.settle = "please wait";  // shown while the bombs are placed
  mines.nonNumber = {{"", "12x\r"}};
  mines.quit = keys::kF10;
  mines.answers = kSure;
  // mirtz's new game comes from the soak itself, once the board of the
  // game before has been checked.
  mines.soakKeys = {{"Up", 10},  {"Down", 10}, {"Left", 10}, {"Right", 10},
                    {"Home", 2}, {"End", 2},   {"PgUp", 2},  {"PgDn", 2},
                    {" ", 12},   {"/", 5},     {"`", 1},     {"F5", 1},
                    {"F10", 1},  {"n", 2},     {"y", 1}};
  mines.afterGame = AfterGame::kMineCounts;
  mines.playKeys = {Keys(keys::kUp),
                    Keys(keys::kDown),
                    Keys(keys::kRight),
                    Keys(keys::kLeft),
                    " ",
                    "/",
                    Keys(keys::kHome),
                    Keys(keys::kEnd)};
  rows.push_back(mines);

  return rows;
}

[[noreturn]] void Refuse(const std::string& why) {
  std::fprintf(stderr, "game drivers: %s\n", why.c_str());
  std::exit(2);
}

// The games file's lines: the program, its folder, its first question.
std::vector<GameDriver> ReadGames() {
  std::ifstream file(GAMES_FILE);
  if (!file) Refuse(std::string("cannot read ") + GAMES_FILE);
  const std::vector<GameDriver> rows = Rows();
  std::vector<GameDriver> games;
  std::string line;
  while (std::getline(file, line)) {
    if (line.empty() || line[0] < 'a' || line[0] > 'z') continue;
    std::istringstream words(line);
    std::string name, folder, question;
    words >> name >> folder >> std::ws;
    std::getline(words, question);
    bool found = false;
    for (const GameDriver& row : rows) {
      if (row.name != name) continue;
      games.push_back(row);
      games.back().firstQuestion = question;
      found = true;
    }
    if (!found) {
      Refuse(name +
             " is in the games file but has no row in "
             "tests/stress/game_drivers.cpp");
    }
    if (question.empty()) {
      Refuse(name + " has no first question in the games file");
    }
  }
  return games;
}

std::string_view QuestionOf(const Step& step, const GameDriver& driver) {
  return step.question.empty() ? driver.firstQuestion : step.question;
}

}  // namespace

const std::vector<GameDriver>& Games() {
  static const std::vector<GameDriver> games = ReadGames();
  return games;
}

const GameDriver& Driver(std::string_view name) {
  for (const GameDriver& game : Games()) {
    if (game.name == name) return game;
  }
  Refuse("no game " + std::string(name) + " in the games file");
}

std::string ProgramPath(const std::string& binDir, const std::string& name) {
  return binDir + "/" + name;
}

bool TakeSteps(pty::Program& game, const GameDriver& driver,
               const std::vector<Step>& steps) {
  for (const Step& step : steps) {
    if (!game.WaitFor(QuestionOf(step, driver), step.wait)) return false;
    game.Mark();
    game.Type(step.keys);
  }
  return true;
}

std::string UnderWayKeys(const GameDriver& driver) {
  std::string bytes;
  for (const Step& step : driver.underWay) bytes += step.keys;
  return bytes;
}

bool GetUnderWay(pty::Program& game, const GameDriver& driver) {
  if (!TakeSteps(game, driver, driver.underWay)) return false;
  if (!driver.settle.empty()) {
    game.WaitFor(driver.settle, 5s);
    game.Pump(300ms);
  }
  return true;
}

bool GiveNonNumber(pty::Program& game, const GameDriver& driver) {
  return !driver.nonNumber.empty() && TakeSteps(game, driver, driver.nonNumber);
}

namespace {

// A game asked to quit asks back at once, and more may follow its question;
// a game that is only answered waits at each question, the last thing it
// wrote (so an answered question is not taken for a new one).
// The blanks after a question do not count (the games file holds none).
bool Asks(std::string_view since, std::string_view question, bool quitting) {
  if (quitting) return since.find(question) != std::string_view::npos;
  auto trimmed = [](std::string_view text) {
    return text.substr(0, text.find_last_not_of(' ') + 1);
  };
  return trimmed(since).ends_with(trimmed(question));
}

}  // namespace

bool EndNormally(pty::Program& game, const GameDriver& driver,
                 std::chrono::seconds timeout) {
  const auto deadline = Clock::now() + timeout;
  auto quitAgain = Clock::now();
  size_t answered = 0;
  while (Clock::now() < deadline) {
    if (game.WaitForEnd(0ms)) return true;
    if (!driver.quit.empty() && Clock::now() >= quitAgain) {
      answered = game.Output().size();
      game.Type(driver.quit);
      quitAgain = Clock::now() + 5s;
    }
    game.Pump(20ms);
    const std::string_view since =
        std::string_view(game.Output()).substr(answered);
    for (const Step& step : driver.answers) {
      if (Asks(since, QuestionOf(step, driver), !driver.quit.empty())) {
        game.Type(step.keys);
        answered = game.Output().size();
        break;
      }
    }
  }
  return false;
}

}  // namespace stress
