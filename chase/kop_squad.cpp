#include "kop_squad.h"

#include <cstdlib>

#include "city_map.h"
#include "coordinate_pool.h"
#include "side_panel.h"

namespace chase {

namespace {
constexpr uint8_t kKopColor = 4;
constexpr int kTriesPerMove = 6;
constexpr uint16_t kGuardStopDistance = 5;
constexpr uint16_t kChaserStopDistance = 1;

// The role of kop n at the ordinary skills, by n mod 23.
void AssignRole(KopRecord& kop, int n) {
  switch (n % 23) {
    case 3:
    case 12:
      kop.targetCode = cell::Weed;
      kop.stopDistance = 0;
      break;
    case 7:
    case 16:
      kop.targetCode = cell::Bong;
      kop.stopDistance = 0;
      break;
    case 11:
      kop.targetCode = cell::Matches;
      kop.stopDistance = 0;
      break;
    case 22:
      kop.targetCode = cell::ZarvoEntrance;
      kop.stopDistance = kGuardStopDistance;
      break;
    default:
      kop.targetCode = cell::PlayerMarker;
      kop.stopDistance = kChaserStopDistance;
      break;
  }
}

void AimAt(KopRecord& kop, int tx, int ty) {
  kop.dx = static_cast<int16_t>(kop.x - tx);
  kop.dy = static_cast<int16_t>(kop.y - ty);
}

// Recomputes the offset to the kop's target; a hunter or guard whose target
// is nowhere to be found becomes a chaser for good.
void AimKop(KopRecord& kop) {
  if (kop.targetCode != cell::PlayerMarker) {
    const Coordinate target = FindCell(kop.targetCode);
    if (target.x == 0) {
      kop.targetCode = cell::PlayerMarker;
    } else {
      AimAt(kop, target.x, target.y);
    }
  }
  if (kop.targetCode == cell::PlayerMarker)
    AimAt(kop, state.playerX, state.playerY);
}

// The step draw: the higher the skill, the more draws of 16 and up, which
// approach the target.
uint16_t DrawStep() {
  if (state.skill == kKopSkill)
    return static_cast<uint16_t>(kit::RandomBelow(16) + 16);
  return static_cast<uint16_t>(kit::RandomBelow(20) + 4 * (state.skill / 3));
}

bool StepTo(KopRecord& kop, int stepX, int stepY) {
  const int x = kop.x + stepX;
  const int y = kop.y + stepY;
  if (CellAt(x, y) >= cell::KopLimit) return false;
  kop.x = static_cast<uint16_t>(x);
  kop.y = static_cast<uint16_t>(y);
  return true;
}

struct Choice {
  bool allowed;
  int stepX;
  int stepY;
};

// The fallback is tried only when the preferred step is not taken.
bool TakeFirst(KopRecord& kop, Choice preferred, Choice fallback) {
  if (preferred.allowed && StepTo(kop, preferred.stepX, preferred.stepY))
    return true;
  return fallback.allowed && StepTo(kop, fallback.stepX, fallback.stepY);
}

// One try with draw r; true when the kop stepped. Below 16 the kop wanders;
// from 16 up it closes in along one axis (the target is inside the city,
// so an approach step needs no bound test).
bool TryStep(KopRecord& kop, uint16_t r) {
  const Choice left{kop.x > 1, -1, 0};
  const Choice right{kop.x < kCityColumns, 1, 0};
  const Choice up{kop.y > 1, 0, -1};
  const Choice down{kop.y < kCityRows, 0, 1};
  if (r < 16) {
    switch (r % 4) {
      case 0: return TakeFirst(kop, left, right);
      case 1: return TakeFirst(kop, right, left);
      case 2: return TakeFirst(kop, up, down);
      default: return TakeFirst(kop, down, up);
    }
  }
  switch (r % 4) {
    case 0: return TakeFirst(kop, {kop.dy < 0, 0, 1}, {kop.dy > 0, 0, -1});
    case 1: return TakeFirst(kop, {kop.dy > 0, 0, -1}, {kop.dy < 0, 0, 1});
    case 2: return TakeFirst(kop, {kop.dx < 0, 1, 0}, {kop.dx > 0, -1, 0});
    default: return TakeFirst(kop, {kop.dx > 0, -1, 0}, {kop.dx < 0, 1, 0});
  }
}

// A kop standing on a hidden item sends it to a new hiding place.
void KopTakesItem(int n) {
  const KopRecord& kop = Kop(n);
  const uint16_t beneath =
      static_cast<uint16_t>(CellAt(kop.x, kop.y) - cell::KopMarker);
  if (beneath < cell::Matches || beneath > cell::Money) return;
  PlaceItem(beneath);
  SetCityCell(kop.x, kop.y, cell::KopMarker);
}
}  // namespace

void SpawnKop(int n) {
  KopRecord& kop = Kop(n);
  if (state.skill == kKopSkill) {
    kop.targetCode = cell::PlayerMarker;
    kop.stopDistance = kKopSkillStopDistance;
  } else {
    AssignRole(kop, n);
  }
  Coordinate place;
  do {
    place = NextPoolCoordinate();
  } while (CellAt(place.x, place.y) >= cell::KopLimit);
  kop.x = place.x;
  kop.y = place.y;
  if (kop.targetCode == cell::PlayerMarker) {
    AimAt(kop, state.playerX, state.playerY);
  } else {
    const Coordinate target = FindCell(kop.targetCode);
    AimAt(kop, target.x, target.y);
  }
  RaiseCell(kop.x, kop.y, cell::KopMarker);
}

void MoveKops() {
  for (int k = 1; k <= state.kopCount; ++k) {
    KopRecord& kop = Kop(k);
    LowerCell(kop.x, kop.y, cell::KopMarker);
    BlankCell(kop.x, kop.y);
    AimKop(kop);
    bool moved = false;
    for (int tries = 0; !moved && tries < kTriesPerMove && !KopAtTarget(k);
         ++tries) {
      moved = TryStep(kop, DrawStep());
    }
    RaiseCell(kop.x, kop.y, cell::KopMarker);
    DrawAtCell(kop.x, kop.y, kKopColor, 'k');
    KopTakesItem(k);
  }
}

bool KopAtTarget(int n) {
  const KopRecord& kop = Kop(n);
  if (kop.stopDistance == 0) return false;
  if (std::abs(kop.dx) == kop.stopDistance && kop.dy == 0) return true;
  return kop.dx == 0 && std::abs(kop.dy) == kop.stopDistance;
}

void CheckCapture() {
  const int x = state.playerX;
  const int y = state.playerY;
  int neighbours = 0;
  if (y > 1 && CellAt(x, y - 1) == cell::KopMarker) ++neighbours;
  if (x < kCityColumns && CellAt(x + 1, y) == cell::KopMarker) ++neighbours;
  if (y < kCityRows && CellAt(x, y + 1) == cell::KopMarker) ++neighbours;
  if (x > 1 && CellAt(x - 1, y) == cell::KopMarker) ++neighbours;
  if (neighbours < 2) return;
  ShowSpeech("kop", "you are busted!");
  kit::ShowStatus("you lose!  game over.");
  state.running = false;
}

void CountMove() {
  ++movesSinceKop;
  if (movesSinceKop <= state.spawnInterval) return;
  movesSinceKop = 0;
  if (state.kopCount >= kMaxKops) return;
  ++state.kopCount;
  SpawnKop(state.kopCount);
}

}  // namespace chase
