// How many times a game allocates memory once it is under way: each game's
// program runs on a pseudo-terminal with a counter of every operator new
// preloaded into it. A board game is played twice, on a dark background
// and on a light one with direct color (the longest color sequences),
// and in each the count is read around each part of play: 10,000 keys, the
// notice of a window too small and back, a storm of resizes, and Ctrl-Z
// with fg. A game without play keys (the contest) is counted over a whole
// run, as the game's row in game_drivers.cpp says.
//
//   allocations --bin build/bin --counter build/lib/libcounter.so
//       [--keys 10000]
//
// prints the figures. The kit's keys, pauses, blinks, presents, notice,
// resizes and suspends allocate nothing, and neither do the board games'
// own events, so the exit code is 0 when each game allocated no more than
// its row allows in each part (a board game nothing, a whole contest no
// more than its entry form's answers need: a typed line longer than a
// short text's room is kept in memory of its own). With
// ALLOCATION_TRACE=FILE the counter writes each allocation's call stack to
// FILE, to find where one comes from.
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "game_drivers.h"
#include "pty_program.h"

namespace {

using namespace std::chrono_literals;

// The count, in a file both the driver and the game it starts map: the
// game counts, the driver reads.
std::atomic<uint64_t>* MapCounter(const char* path) {
  const int fd = open(path, O_RDWR | O_CREAT | O_TRUNC, 0600);
  if (fd < 0) return nullptr;
  if (ftruncate(fd, sizeof(uint64_t)) != 0) return nullptr;
  void* shared = mmap(nullptr, sizeof(uint64_t), PROT_READ | PROT_WRITE,
                      MAP_SHARED, fd, 0);
  close(fd);
  return shared == MAP_FAILED ? nullptr
                              : static_cast<std::atomic<uint64_t>*>(shared);
}

// The allocations of one part of play.
struct Part {
  std::string name;
  uint64_t count = 0;
};

struct Figures {
  uint64_t atStart = 0;  // allocations until the game was under way
  std::vector<Part> parts;
  bool complete = false;  // every part was played, to the ordinary end
};

// Keys of the game's row, at random.
std::string KeysFor(const stress::GameDriver& game, long count,
                    std::mt19937& random) {
  const std::vector<std::string>& keys = game.playKeys;
  std::string bytes;
  for (long i = 0; i < count; ++i) {
    bytes +=
        keys[std::uniform_int_distribution<size_t>(0, keys.size() - 1)(random)];
  }
  return bytes;
}

// Reads until the game has taken every key and shown what it does with
// them: the output goes quiet (a blink redraws four times a second, so
// quiet means nothing but blinking for a while).
void WaitUntilQuiet(pty::Program& game) {
  int quiet = 0;
  while (quiet < 3) {
    const size_t before = game.Output().size();
    game.Pump(100ms);
    while (game.Pump(20ms)) {
    }
    quiet = game.Output().size() - before < 2000 ? quiet + 1 : 0;
  }
}

// The game's program with the counter preloaded.
pty::Start StartOf(const std::string& binDir, const std::string& counterLibrary,
                   const stress::GameDriver& driver,
                   const std::string& counterPath) {
  pty::Start start;
  start.program = stress::ProgramPath(binDir, driver.name);
  start.arguments = driver.arguments;
  start.environment = {"LD_PRELOAD=" + counterLibrary,
                       "ALLOCATION_COUNTER=" + counterPath};
  if (const char* trace = std::getenv("ALLOCATION_TRACE"))
    start.environment.push_back(std::string("ALLOCATION_TRACE=") + trace);
  return start;
}

// Resizes that come faster than the game can repaint, among sizes that
// show the whole picture, a layout of it and the notice.
void ResizeStorm(pty::Program& game, std::mt19937& random) {
  const int sizes[][2] = {{80, 50}, {80, 30}, {80, 24},  {100, 60},
                          {60, 15}, {80, 49}, {120, 50}, {79, 50}};
  for (int i = 0; i < 300; ++i) {
    const auto& size = sizes[random() % std::size(sizes)];
    game.Resize(size[0], size[1]);
    if (i % 10 == 0) game.Pump(2ms);
  }
  game.Resize(80, 50);
}

Figures MeasurePlay(const pty::Start& start, const stress::GameDriver& driver,
                    std::atomic<uint64_t>& count, long keys) {
  pty::Program game(start);
  Figures figures;
  if (!stress::GetUnderWay(game, driver)) return figures;
  WaitUntilQuiet(game);
  figures.atStart = count.load();
  std::mt19937 random(7);
  auto part = [&](const std::string& name, auto&& play) {
    const uint64_t before = count.load();
    play();
    WaitUntilQuiet(game);
    figures.parts.push_back({name, count.load() - before});
  };
  // In pieces, as a player's keys come: the device reads what is there.
  part(std::to_string(keys) + " keys", [&] {
    for (long sent = 0; sent < keys; sent += 100) {
      game.Type(KeysFor(driver, 100, random));
      game.Pump(5ms);
    }
  });
  part("the notice and back", [&] {
    for (int i = 0; i < 3; ++i) {
      game.Resize(60, 15);
      game.Pump(100ms);
      game.Resize(80, 50);
      game.Pump(100ms);
    }
  });
  part("a resize storm", [&] { ResizeStorm(game, random); });
  bool stopped = true;
  part("Ctrl-Z and fg", [&] {
    for (int i = 0; i < 3 && stopped; ++i) {
      game.Type(stress::keys::kCtrlZ);
      stopped = game.WaitForStop(5s);
      game.Continue();
      game.Pump(200ms);
    }
  });
  figures.complete = stopped && stress::EndNormally(game, driver, 20s);
  return figures;
}

// A whole run, from the first question to the ordinary end.
Figures MeasureRun(const pty::Start& start, const stress::GameDriver& driver,
                   std::atomic<uint64_t>& count) {
  pty::Program game(start);
  Figures figures;
  if (!game.WaitFor(driver.firstQuestion, 10s)) return figures;
  figures.atStart = count.load();
  figures.complete = stress::EndNormally(game, driver, 180s);
  figures.parts.push_back({"a whole run", count.load() - figures.atStart});
  return figures;
}

}  // namespace

int main(int argc, char** argv) {
  std::string binDir;
  std::string counterLibrary;
  long keys = 10000;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--bin") == 0) binDir = argv[i + 1];
    if (std::strcmp(argv[i], "--counter") == 0) counterLibrary = argv[i + 1];
    if (std::strcmp(argv[i], "--keys") == 0) keys = std::atol(argv[i + 1]);
  }
  if (binDir.empty() || counterLibrary.empty() || keys < 1) {
    std::fprintf(stderr,
                 "usage: allocations --bin DIR --counter LIBRARY [--keys N]\n");
    return 2;
  }
  const std::string counterPath =
      std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") +
      "/allocations." + std::to_string(getpid());
  std::atomic<uint64_t>* count = MapCounter(counterPath.c_str());
  if (count == nullptr) return 2;
  bool within = true;
  // The settings a board game is played in: a dark background, and a light
  // one with direct color.
  const std::vector<std::pair<std::string, std::vector<std::string>>> settings{
      {"dark", {"CONSOLE_BACKGROUND=dark"}},
      {"light, direct color",
       {"CONSOLE_BACKGROUND=light", "COLORTERM=truecolor"}}};
  for (const stress::GameDriver& driver : stress::Games()) {
    const bool played = !driver.playKeys.empty();
    for (const auto& [settingName, setting] : settings) {
      if (!played && settingName != settings.front().first) continue;
      count->store(0);
      pty::Start start = StartOf(binDir, counterLibrary, driver, counterPath);
      if (played) {
        start.environment.insert(start.environment.end(), setting.begin(),
                                 setting.end());
      }
      const Figures figures = played ? MeasurePlay(start, driver, *count, keys)
                                     : MeasureRun(start, driver, *count);
      std::printf("%-10s %-21s %6llu at start", driver.name.c_str(),
                  played ? settingName.c_str() : "",
                  static_cast<unsigned long long>(figures.atStart));
      for (const Part& part : figures.parts) {
        std::printf(", %llu over %s",
                    static_cast<unsigned long long>(part.count),
                    part.name.c_str());
        within &= part.count <= driver.allocationsAllowed;
      }
      std::printf("%s\n", figures.complete ? "" : " (not played to the end)");
      // Counted at all: the counter was preloaded and the game got going.
      within &= figures.atStart > 0;
      within &= figures.complete;
    }
  }
  unlink(counterPath.c_str());
  return within ? 0 : 1;
}
