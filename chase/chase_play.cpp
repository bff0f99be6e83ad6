/*
 * Sets up a chase and runs the loop that alternates between the kops and the player. A key handler
 * sets loop.moved, and the next pass answers it with MoveKops and CheckCapture before reading
 * another key.
 */
#include "chase_play.h"

#include "chase_keys.h"
#include "chase_state.h"
#include "city_map.h"
#include "gauges.h"
#include "kop_squad.h"
#include "player_moves.h"
#include "side_panel.h"
#include "skill_table.h"

namespace chase {

namespace {
constexpr uint16_t kTickMs = 60;
constexpr uint16_t kCities = 16;
}  // namespace

void PlaceStock() {
  for (uint16_t item : {cell::Money, cell::Money, cell::Matches, cell::Matches,
                        cell::Bong, cell::Bong, cell::Weed, cell::Weed}) {
    PlaceItem(item);
  }
  for (uint16_t house : {cell::ZarvoHouse, cell::KopHouse, cell::CoffeeShop,
                         cell::PetrolStation}) {
    PlaceHouse(house);
  }
}

void ResetPlayer() {
  state.playerX = 1;
  state.playerY = 1;
  state.money = 0;
  state.matches = 0;
  state.bong = 0;
  state.weed = 0;
  state.petrol = kFullTank;
  state.coffee = kFullTank;
  state.shopOffer = NoOffer;
}

bool TankEmpty() {
  // Burning only takes fuel from a level above the use, so a level equal to the use already counts
  // as empty: at 20 a move, 2220 stops at 20.
  return state.coffee <= state.coffeeUse || state.petrol <= state.petrolUse;
}

void StartGame(bool stock) {
  movesSinceKop = 0;
  ShowSpeech("", "");
  kit::ShowStatus("loading new game ..");
  BlankKopCount();
  ClearGrid();
  DrawCity();
  ApplySkill();
  ResetPlayer();
  // Kops are aimed at the player as they spawn, so ResetPlayer comes first. The stock must be out
  // before MoveKops, which turns a hunter without a target into a chaser for good.
  for (int n = 1; n <= state.kopCount; ++n) SpawnKop(n);
  if (stock) PlaceStock();
  state.cityIndex = static_cast<uint16_t>(kit::RandomBelow(kCities) + 1);
  ShowCityName();
  state.running = true;
  PutPlayerOn();
  kit::ShowStatus("");
  DrawGauges();
  MoveKops();
}

void RunChase() {
  loop.moved = false;
  loop.quit = false;
  while (!loop.quit) {
    if (state.running) {
      DrawGauges();
      if (loop.moved || TankEmpty()) {
        MoveKops();
        CheckCapture();
      }
    }
    loop.moved = false;
    ShowKeyHint();
    // Once a chase has ended, an empty tank no longer limits the keys.
    if (!state.running || !TankEmpty()) {
      ActOnKey(kit::GetKey());
    } else {
      kit::PauseMs(kTickMs);
      ActOnKeysWhileTankEmpty();
    }
    if (state.running && loop.moved) CountMove();
  }
}

}  // namespace chase
