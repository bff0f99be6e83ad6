// The coffee shop and the petrol station: their offers and the purchase
// with the "b" key.
#pragma once

namespace chase {

void VisitCoffeeShop();
void VisitPetrolStation();
// Buys the current offer for one money, which is hidden in the city again.
void BuyOffer();

}  // namespace chase
