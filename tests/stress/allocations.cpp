// How many times a game allocates memory once it is under way: each game
// runs on the real terminal device in a pseudo-terminal, as its program
// does, with every operator new counted; the count is read before and
// after 10,000 keys of each board game and over a whole contest.
//
//   allocations --bin build/bin [--keys 10000]
//
// prints the figures. The kit's keys, pauses, blinks and presents allocate
// nothing, and neither do the board games' own events, so the exit code is
// 0 when a board game allocated nothing over its keys and a whole contest
// no more than its entry form's answers need (a typed line longer than a
// short text's room is kept in memory of its own).
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "chase_program.h"
#include "console_kit.h"
#include "contest_program.h"
#include "game_drivers.h"
#include "mines_program.h"
#include "pty_program.h"

namespace {

using namespace std::chrono_literals;

// The count, in a file both the driver and the game it starts map: the
// game counts, the driver reads.
constexpr const char* kCounterVariable = "ALLOCATION_COUNTER";
std::atomic<uint64_t>* counter = nullptr;
bool counterLooked = false;

std::atomic<uint64_t>* MapCounter(const char* path, bool create) {
  const int fd = open(path, create ? O_RDWR | O_CREAT | O_TRUNC : O_RDWR, 0600);
  if (fd < 0) return nullptr;
  if (create && ftruncate(fd, sizeof(uint64_t)) != 0) return nullptr;
  void* shared = mmap(nullptr, sizeof(uint64_t), PROT_READ | PROT_WRITE,
                      MAP_SHARED, fd, 0);
  close(fd);
  return shared == MAP_FAILED ? nullptr
                              : static_cast<std::atomic<uint64_t>*>(shared);
}

void Count() {
  if (!counterLooked) {
    counterLooked = true;
    if (const char* path = std::getenv(kCounterVariable))
      counter = MapCounter(path, false);
  }
  if (counter != nullptr) counter->fetch_add(1, std::memory_order_relaxed);
}

}  // namespace

void* operator new(std::size_t size) {
  Count();
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept {
  std::free(memory);
}

namespace {

struct Figures {
  uint64_t atStart = 0;  // allocations until the game was under way
  uint64_t playing = 0;  // while it played
  long keys = 0;
};

// The keys each board game is played with: its cursor or player moves and
// its action keys, as xterm sends them.
std::string KeysFor(const stress::GameDriver& game, long count,
                    std::mt19937& random) {
  static const std::vector<std::string> mines{
      "\x1b[A", "\x1b[B", "\x1b[C", "\x1b[D", " ", "/", "\x1b[H", "\x1b[F"};
  static const std::vector<std::string> chase{
      "\x1b[A", "\x1b[B", "\x1b[C", "\x1b[D", " ", "b", "\x1bOR"};
  const std::vector<std::string>& keys = game.name == "mirtz" ? mines : chase;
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

Figures MeasureBoardGame(const std::string& self,
                         const stress::GameDriver& driver,
                         const std::string& counterPath,
                         std::atomic<uint64_t>& count, long keys) {
  pty::Start start;
  start.program = self;
  start.arguments = {"--play", driver.name};
  start.environment = {std::string(kCounterVariable) + "=" + counterPath};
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

// A whole contest, from its first question to its goodbye.
Figures MeasureContest(const std::string& self,
                       const stress::GameDriver& driver,
                       const std::string& counterPath,
                       std::atomic<uint64_t>& count) {
  pty::Start start;
  start.program = self;
  start.arguments = {"--play", driver.name, "quibly"};
  start.environment = {std::string(kCounterVariable) + "=" + counterPath};
  pty::Program game(start);
  Figures figures;
  if (!game.WaitFor("what is your handle: ", 10s)) return figures;
  figures.atStart = count.load();
  stress::EndNormally(game, driver, 180s);
  figures.playing = count.load() - figures.atStart;
  return figures;
}

int Play(const std::string& name, int argc, char** argv) {
  // The game's own command line: what follows its name.
  if (name == "mirtz")
    kit::RunOnTerminal(argc, argv, mines::kDescription, mines::RunProgram);
  if (name == "pelmindo")
    kit::RunOnTerminal(argc, argv, chase::kDescription, chase::RunProgram);
  kit::RunOnTerminal(argc, argv, contest::kDescription, contest::RunProgram);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 3 && std::strcmp(argv[1], "--play") == 0) {
    return Play(argv[2], argc - 2, argv + 2);
  }
  long keys = 10000;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--keys") == 0) keys = std::atol(argv[i + 1]);
  }
  char self[4096] = {};
  if (readlink("/proc/self/exe", self, sizeof self - 1) <= 0) return 2;
  const std::string counterPath =
      std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") +
      "/allocations." + std::to_string(getpid());
  std::atomic<uint64_t>* count = MapCounter(counterPath.c_str(), true);
  if (count == nullptr) return 2;
  bool within = true;
  for (const stress::GameDriver& driver : stress::Games()) {
    count->store(0);
    const Figures figures =
        driver.boardGame
            ? MeasureBoardGame(self, driver, counterPath, *count, keys)
            : MeasureContest(self, driver, counterPath, *count);
    if (driver.boardGame) {
      std::printf(
          "%-10s %8llu allocations at start, %8llu over %ld keys (%.2f a "
          "key)\n",
          driver.name.c_str(), static_cast<unsigned long long>(figures.atStart),
          static_cast<unsigned long long>(figures.playing), figures.keys,
          figures.keys ? double(figures.playing) / double(figures.keys) : 0.0);
    } else {
      std::printf(
          "%-10s %8llu allocations at start, %8llu over a whole contest\n",
          driver.name.c_str(), static_cast<unsigned long long>(figures.atStart),
          static_cast<unsigned long long>(figures.playing));
    }
    // A board game allocates nothing at all once under way; the contest
    // only keeps the entry form's longer answers as texts of their own.
    const uint64_t bound = driver.boardGame ? 0 : 8;
    within &= figures.keys == keys || !driver.boardGame;
    within &= figures.playing <= bound;
  }
  unlink(counterPath.c_str());
  return within ? 0 : 1;
}
