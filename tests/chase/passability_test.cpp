// Which cells a kop and the player may step onto: the whole cell value,
// markers included, decides, so every kind of cell is tried for both.
#include "chase_play.h"
#include "chase_test_support.h"
#include "kop_squad.h"

namespace chase::testing {
namespace {

// The crossing of street column 29 and street row 21, open on all sides.
constexpr int kX = 29;
constexpr int kY = 21;

struct CellKind {
  const char* name;
  uint16_t value;
  bool kopMayEnter;
  bool playerMayEnter;
};

const CellKind kCellKinds[] = {
    {"open street", cell::Street, true, true},
    {"hidden matches", cell::Matches, true, true},
    {"hidden bong", cell::Bong, true, true},
    {"hidden weed", cell::Weed, true, true},
    {"hidden money", cell::Money, true, true},
    {"zarvo house entrance", cell::ZarvoEntrance, false, true},
    {"kop house entrance", cell::KopEntrance, false, true},
    {"coffee shop entrance", cell::CoffeeEntrance, false, true},
    {"petrol station entrance", cell::PetrolEntrance, false, true},
    {"building wall", cell::Wall, false, false},
    {"block centre", cell::BlockCentre, false, false},
    {"zarvo house", cell::ZarvoHouse, false, false},
    {"kop house", cell::KopHouse, false, false},
    {"coffee shop", cell::CoffeeShop, false, false},
    {"petrol station", cell::PetrolStation, false, false},
    {"kop on the street", cell::KopMarker, false, false},
    {"kop on hidden weed", cell::KopMarker + cell::Weed, false, false},
    {"player on the street", cell::PlayerMarker, false, false},
    {"player on hidden money", cell::PlayerMarker + cell::Money, false, false},
    {"player in an entrance", cell::PlayerMarker + cell::CoffeeEntrance, false,
     false},
};

void SurroundWith(uint16_t value) {
  SetCityCell(kX - 1, kY, value);
  SetCityCell(kX + 1, kY, value);
  SetCityCell(kX, kY - 1, value);
  SetCityCell(kX, kY + 1, value);
}

using Passability = ChaseTest;

// A chasing kop that never halts, with only cells of one kind around it:
// every draw tries a step onto that kind, so it steps at once or not at all.
TEST_F(Passability, OfEveryCellKindForAKop) {
  for (const CellKind& kind : kCellKinds) {
    SCOPED_TRACE(kind.name);
    ResetState();
    kit::VirtualConsole fresh(kDescription);
    fresh.Run([&] {
      OpenCity();
      PlacePlayer(1, 1);
      SurroundWith(kind.value);
      PutKop(1, kX, kY, cell::PlayerMarker, 0);
      MoveKops();
    });
    const bool stepped = Kop(1).x != kX || Kop(1).y != kY;
    EXPECT_EQ(stepped, kind.kopMayEnter);
  }
}

// The player with only cells of one kind around him presses Right.
TEST_F(Passability, OfEveryCellKindForThePlayer) {
  for (const CellKind& kind : kCellKinds) {
    SCOPED_TRACE(kind.name);
    ResetState();
    kit::VirtualConsole fresh(kDescription);
    fresh.Key(kit::scan::Right);
    fresh.Run([&] {
      OpenCity();
      PlacePlayer(kX, kY);
      SurroundWith(kind.value);
      RunChase();
    });
    EXPECT_EQ(state.playerX, kind.playerMayEnter ? kX + 1 : kX);
    EXPECT_EQ(state.playerY, kY);
  }
}

}  // namespace
}  // namespace chase::testing
