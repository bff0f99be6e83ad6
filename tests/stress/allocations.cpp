// How many times a game allocates memory once it is under way: each game's
// program runs on a pseudo-terminal with a counter of every operator new
// preloaded into it; the count is read before and after 10,000 keys of a
// board game, or over a whole run of a game without play keys (the
// contest), as the game's row in game_drivers.cpp says.
//
//   allocations --bin build/bin --counter build/lib/libcounter.so
//       [--keys 10000]
//
// prints the figures. The kit's keys, pauses, blinks and presents allocate
// nothing, and neither do the board games' own events, so the exit code is
// 0 when each game allocated no more than its row allows (a board game
// nothing over its keys, a whole contest no more than its entry form's
// answers need: a typed line longer than a short text's room is kept in
// memory of its own).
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

struct Figures {
  uint64_t atStart = 0;  // allocations until the game was under way
  uint64_t playing = 0;  // while it played
  long keys = 0;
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
  return start;
}

Figures MeasurePlay(const pty::Start& start, const stress::GameDriver& driver,
                    std::atomic<uint64_t>& count, long keys) {
  pty::Program game(start);
  Figures figures;
  if (!stress::GetUnderWay(game, driver)) return figures;
  WaitUntilQuiet(game);
  figures.atStart = count.load();
  std::mt19937 random(7);
  // In pieces, as a player's keys come: the device reads what is there.
  for (long sent = 0; sent < keys; sent += 100) {
    game.Type(KeysFor(driver, 100, random));
    game.Pump(5ms);
  }
  WaitUntilQuiet(game);
  figures.playing = count.load() - figures.atStart;
  figures.keys = keys;
  stress::EndNormally(game, driver, 20s);
  return figures;
}

// A whole run, from the first question to the ordinary end.
Figures MeasureRun(const pty::Start& start, const stress::GameDriver& driver,
                   std::atomic<uint64_t>& count) {
  pty::Program game(start);
  Figures figures;
  if (!game.WaitFor(driver.firstQuestion, 10s)) return figures;
  figures.atStart = count.load();
  stress::EndNormally(game, driver, 180s);
  figures.playing = count.load() - figures.atStart;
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
  for (const stress::GameDriver& driver : stress::Games()) {
    count->store(0);
    const pty::Start start =
        StartOf(binDir, counterLibrary, driver, counterPath);
    const bool played = !driver.playKeys.empty();
    const Figures figures = played ? MeasurePlay(start, driver, *count, keys)
                                   : MeasureRun(start, driver, *count);
    if (played) {
      std::printf(
          "%-10s %8llu allocations at start, %8llu over %ld keys (%.2f a "
          "key)\n",
          driver.name.c_str(), static_cast<unsigned long long>(figures.atStart),
          static_cast<unsigned long long>(figures.playing), figures.keys,
          figures.keys ? double(figures.playing) / double(figures.keys) : 0.0);
    } else {
      std::printf("%-10s %8llu allocations at start, %8llu over a whole run\n",
                  driver.name.c_str(),
                  static_cast<unsigned long long>(figures.atStart),
                  static_cast<unsigned long long>(figures.playing));
    }
    // Counted at all: the counter was preloaded and the game got going.
    within &= figures.atStart > 0;
    within &= figures.keys == keys || !played;
    within &= figures.playing <= driver.allocationsAllowed;
  }
  unlink(counterPath.c_str());
  return within ? 0 : 1;
}
