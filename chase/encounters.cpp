#include "encounters.h"

#include "chase_state.h"
#include "city_map.h"
#include "shops.h"
#include "side_panel.h"

namespace chase {

namespace {
constexpr uint16_t kSuppliesToWin = 6;

void Burn(uint16_t& level, uint16_t use) {
  if (level > use) level = static_cast<uint16_t>(level - use);
}

// The item is gone from the city even when no more of its kind fit.
void PickUp(uint16_t& carried) {
  if (carried < kMostCarried) ++carried;
  SetCityCell(state.playerX, state.playerY, cell::PlayerMarker);
}

// The zarvo house: the win when all six supplies are carried.
void VisitGoalHouse() {
  if (state.matches + state.bong + state.weed < kSuppliesToWin) {
    ShowSpeech("zarvo",
               "fock!  don't come back until you get all the supplies!");
    return;
  }
  state.running = false;
  ShowSpeech("zarvo", "ah!  let's smoke a bong shall we.");
  if (state.skill < kTopSkill) {
    kit::ShowStatus("you win!  press f2 to advance to next level.");
  } else {
    kit::ShowStatus("you win!  you have defeated the highest level.");
  }
}

// The kop house: the arrest when any weed is carried.
void VisitKopHouse() {
  if (state.weed > 0) {
    state.running = false;
    ShowSpeech("kop", "you're under arrest for possession of drugs!");
    kit::ShowStatus("you lose!  game over.");
    return;
  }
  ShowSpeech("kop", "hi.  how can we help you?");
}
}  // namespace

void BurnFuel() {
  Burn(state.petrol, state.petrolUse);
  Burn(state.coffee, state.coffeeUse);
}

void Encounter() {
  switch (CellAt(state.playerX, state.playerY) - cell::PlayerMarker) {
    case cell::Money: PickUp(state.money); break;
    case cell::Matches: PickUp(state.matches); break;
    case cell::Bong: PickUp(state.bong); break;
    case cell::Weed: PickUp(state.weed); break;
    case cell::ZarvoEntrance: VisitGoalHouse(); break;
    case cell::KopEntrance: VisitKopHouse(); break;
    case cell::CoffeeEntrance: VisitCoffeeShop(); break;
    case cell::PetrolEntrance: VisitPetrolStation(); break;
    default: ShowSpeech("", ""); break;
  }
}
}  // namespace chase
