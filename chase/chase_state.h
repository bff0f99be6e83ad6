// The global state of pelmindo: the chase record, the city grid, the
// coordinate pool, the kop table and the chase loop's own flags. Everything
// lives from program start to exit and is zero at start (ResetState).
#pragma once

#include <array>
#include <cstdint>

#include "console_kit.h"

namespace chase {

// The city: columns 1..57, rows 1..41. Cell (x, y) is drawn at screen
// column x + 22 and screen row y + 3, inside the frame.
inline constexpr int kCityColumns = 57;
inline constexpr int kCityRows = 41;
inline constexpr int kScreenColumnOffset = 22;
inline constexpr int kScreenRowOffset = 3;
// The street row whose ends meet through the openings in the frame.
inline constexpr int kTunnelStreet = 21;

// What lies on a city cell. Occupancy markers are added on top of the value
// beneath, so the thing beneath survives.
namespace cell {
inline constexpr uint16_t Street = 0;
inline constexpr uint16_t Matches = 31;
inline constexpr uint16_t Bong = 32;
inline constexpr uint16_t Weed = 33;
inline constexpr uint16_t Money = 34;
inline constexpr uint16_t ZarvoEntrance = 50;
inline constexpr uint16_t KopEntrance = 51;
inline constexpr uint16_t CoffeeEntrance = 52;
inline constexpr uint16_t PetrolEntrance = 53;
inline constexpr uint16_t Wall = 200;
inline constexpr uint16_t BlockCentre = 202;
inline constexpr uint16_t ZarvoHouse = 300;
inline constexpr uint16_t KopHouse = 301;
inline constexpr uint16_t CoffeeShop = 302;
inline constexpr uint16_t PetrolStation = 303;
// A house's entrance value is the house value minus this.
inline constexpr uint16_t EntranceOffset = 250;
inline constexpr uint16_t PlayerMarker = 1000;
inline constexpr uint16_t KopMarker = 1001;
// The player may enter a cell whose whole value is below this (street,
// hidden item, entrance); a kop one below KopLimit (street, hidden item).
inline constexpr uint16_t PlayerLimit = 60;
inline constexpr uint16_t KopLimit = 35;
}  // namespace cell

inline constexpr uint16_t kFullTank = 2220;
inline constexpr uint16_t kMostCarried = 2;
inline constexpr uint16_t kTopSkill = 11;
// The skill of the first game of a run.
inline constexpr uint16_t kStartSkill = 4;
// The special level: only chasers, no fuel used, no items, no houses.
inline constexpr uint16_t kKopSkill = 12;

enum ShopOffer : uint16_t { NoOffer = 0, CoffeeOffer = 1, PetrolOffer = 2 };

struct ChaseState {
  uint16_t playerX = 0;
  uint16_t playerY = 0;
  uint16_t money = 0;
  uint16_t matches = 0;
  uint16_t bong = 0;
  uint16_t weed = 0;
  uint16_t petrol = 0;
  uint16_t coffee = 0;
  uint16_t petrolUse = 0;
  uint16_t coffeeUse = 0;
  uint16_t shopOffer = NoOffer;
  uint16_t skill = 0;
  uint16_t kopCount = 0;
  uint16_t spawnInterval = 0;
  bool running = false;
  uint16_t cityIndex = 0;
  uint8_t baseColor = 0;
};

struct Coordinate {
  uint16_t x = 0;
  uint16_t y = 0;
  friend bool operator==(const Coordinate&, const Coordinate&) = default;
};

inline constexpr int kPoolSize = 7500;
// Entry n (1..7500) is entries[n - 1].
struct CoordinatePool {
  std::array<Coordinate, kPoolSize> entries{};
};

struct KopRecord {
  uint16_t x = 0;
  uint16_t y = 0;
  // The kop stands still exactly this far from its target in a straight
  // line; 0 never.
  uint16_t stopDistance = 0;
  // PlayerMarker for the player, else the cell value the kop heads for.
  uint16_t targetCode = 0;
  int16_t dx = 0;  // x minus the target's column
  int16_t dy = 0;  // y minus the target's row
};

inline constexpr uint16_t kMaxKops = 99;
// Kop n (1..99) is records[n - 1]; kops 1..kopCount are in play.
struct KopTable {
  std::array<KopRecord, kMaxKops> records{};
};

// The chase loop's flags, shared with the routines that make a move.
struct LoopState {
  // True when this pass of the loop held a counted move (a step, a tunnel
  // hop or a wait).
  bool moved = false;
  bool quit = false;
};

extern ChaseState state;
extern kit::CellGrid cityGrid;
extern CoordinatePool coordinatePool;
extern uint16_t poolCursor;
extern KopTable kopTable;
// Counted moves since the last kop came into play.
extern uint16_t movesSinceKop;
extern LoopState loop;
// Puts every global of the game back to its start value.
void ResetState();

inline KopRecord& Kop(int n) {
  return kopTable.records[static_cast<size_t>(n - 1)];
}

}  // namespace chase
