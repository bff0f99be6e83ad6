/*
 * Makes the shops' offers and carries out the purchase. A visit with money records its offer in
 * shopOffer, which BuyOffer later reads.
 */
#include "shops.h"

#include "chase_state.h"
#include "city_map.h"
#include "side_panel.h"

namespace chase {

namespace {
constexpr uint16_t kHalfTank = 1110;
}  // namespace

void VisitCoffeeShop() {
  if (state.money > 0) {
    ShowSpeech("coffee_dude",
               "one $ gets you a mug of coffee. press b to buy.");
    state.shopOffer = CoffeeOffer;
    return;
  }
  ShowSpeech("coffee_dude", "buy my coffee it is the best!");
}

void VisitPetrolStation() {
  if (state.money > 0) {
    ShowSpeech("petrol_man",
               "one $ gets you half a tank of petrol. press b to buy.");
    state.shopOffer = PetrolOffer;
    return;
  }
  ShowSpeech("petrol_man", "buy my petrol it is the best!");
}

void BuyOffer() {
  // Money is tested again because earlier purchases may have spent it: the offer stays open after
  // a sale.
  if (state.shopOffer == NoOffer || state.money == 0) return;
  if (state.shopOffer == CoffeeOffer) {
    state.coffee = kFullTank;
  } else {
    // Petrol at 400 rises to 1510; from 1110 upwards it is set to kFullTank instead.
    state.petrol = state.petrol < kHalfTank
                       ? static_cast<uint16_t>(state.petrol + kHalfTank)
                       : kFullTank;
  }
  --state.money;
  PlaceItem(cell::Money);
}

}  // namespace chase
