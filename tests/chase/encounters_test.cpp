// Fuel, pick-ups, the four houses and the purchase in the shops.
#include "encounters.h"

#include "chase_test_support.h"
#include "shops.h"
#include "side_panel.h"

namespace chase::testing {
namespace {

using Encounters = ChaseTest;

// The use is taken off only while the level is greater than it: 3 less 2 gives 1, but 2 with use 2
// stays 2. The levels are unsigned, so subtracting 2 from 1 would wrap round to a huge level.
TEST_F(Encounters, BurnFuelStopsAtTheUse) {
  const struct {
    uint16_t level, use, after;
  } cases[] = {{2220, 2, 2218}, {3, 2, 1},       {2, 2, 2},
               {1, 2, 1},       {2220, 0, 2220}, {0, 0, 0}};
  for (auto [level, use, after] : cases) {
    // Petrol and coffee get the same numbers, so one table checks that both tanks follow the same
    // rule.
    state.petrol = level;
    state.petrolUse = use;
    state.coffee = level;
    state.coffeeUse = use;
    BurnFuel();
    EXPECT_EQ(state.petrol, after) << level << " use " << use;
    EXPECT_EQ(state.coffee, after) << level << " use " << use;
  }
}

// A count of 2 is the limit. A third item is still removed from the street although it adds
// nothing, so the cell goes back to the bare player marker in all twelve combinations.
TEST_F(Encounters, PickUpsCountUpToTwoAndAlwaysTakeTheItem) {
  const struct {
    uint16_t code;
    // The pointer to member lets the same loop body set and read whichever counter belongs to the
    // item code.
    uint16_t ChaseState::*count;
  } kinds[] = {{cell::Money, &ChaseState::money},
               {cell::Matches, &ChaseState::matches},
               {cell::Bong, &ChaseState::bong},
               {cell::Weed, &ChaseState::weed}};
  for (auto [code, count] : kinds) {
    for (uint16_t before : {0, 1, 2}) {
      state = {};
      cityGrid = {};
      state.playerX = 5;
      state.playerY = 1;
      state.*count = before;
      // The player stands on the item, so the cell holds the sum of both codes. Encounter has to
      // tell the item from that sum and leave the marker behind.
      SetCityCell(5, 1, static_cast<uint16_t>(code + cell::PlayerMarker));
      Encounter();
      EXPECT_EQ(state.*count, before < 2 ? before + 1 : 2)
          << code << " from " << before;
      EXPECT_EQ(CellAt(5, 1), cell::PlayerMarker) << code;
    }
  }
}

// The same speech is shown before both encounters, and the cell under the player is the one
// difference: weed in the first run, plain street in the second.
TEST_F(Encounters, PickUpKeepsTheSpeechRowAndAPlainStreetBlanksIt) {
  Run([&] {
    OpenCity();
    PlacePlayer(5, 1);
    ShowSpeech("kop", "hi.  how can we help you?");
    SetCityCell(5, 1, cell::Weed + cell::PlayerMarker);
    Encounter();
  });
  EXPECT_EQ(console.RowText(49), ">> kop says: \"hi.  how can we help you?\"");

  // A second console keeps the two outcomes apart, so the blank row here cannot come from the
  // first run.
  kit::VirtualConsole street(kDescription);
  street.Run([&] {
    OpenCity();
    PlacePlayer(5, 1);
    ShowSpeech("kop", "hi.  how can we help you?");
    Encounter();
  });
  EXPECT_EQ(street.RowText(49), "");
}

// The first fields after the name set up the visit: the entrance code, the skill and the four
// supply counts. The rest is what must follow: rows 49 and 50, whether the chase still runs, and
// the shop offer.
struct HouseCase {
  const char* name;
  uint16_t entrance;
  uint16_t skill, money, matches, bong, weed;
  std::string speech;
  std::string status;
  bool running;
  uint16_t offer;
  // GoogleTest prints a failing parameter through this operator, so the case appears by its name
  // and not as raw bytes.
  friend std::ostream& operator<<(std::ostream& out, const HouseCase& c) {
    return out << c.name;
  }
};

class HouseVisits : public ChaseTest,
                    public ::testing::WithParamInterface<HouseCase> {};

TEST_P(HouseVisits, AnswerAsTheirKeepersDo) {
  const HouseCase& current = GetParam();
  Run([&] {
    OpenCity();
    state.skill = current.skill;
    // PlacePlayer starts the chase, so a case that expects it to go on can tell that the visit did
    // not end it. The supplies are set afterwards, just before the visit.
    PlacePlayer(5, 1);
    state.money = current.money;
    state.matches = current.matches;
    state.bong = current.bong;
    state.weed = current.weed;
    SetCityCell(5, 1,
                static_cast<uint16_t>(current.entrance + cell::PlayerMarker));
    Encounter();
  });
  const HouseCase& c = GetParam();
  EXPECT_EQ(console.RowText(49), c.speech);
  EXPECT_EQ(console.RowText(50), c.status);
  EXPECT_EQ(state.running, c.running);
  EXPECT_EQ(state.shopOffer, c.offer);
  EXPECT_EQ(console.ColorAt(1, 49), 15);
}

const char kFock[] =
    ">> zarvo says: \"fock!  don't come back until you get all the supplies!\"";
const char kSmoke[] = ">> zarvo says: \"ah!  let's smoke a bong shall we.\"";

// Zarvo wants two each of matches, bong and weed. The cases with 2 money and five of those six
// still fail, while 0 money with all six wins. Skill 10 offers the next level and 11 reports the
// highest one beaten. A single weed is enough for arrest in the kop house. Offer 1 is coffee, 2 is
// petrol and 0 is none.
INSTANTIATE_TEST_SUITE_P(
    Chase, HouseVisits,
    ::testing::Values(
        HouseCase{"zarvo_five_supplies", 50, 4, 2, 2, 2, 1, kFock, "", true, 0},
        HouseCase{"zarvo_money_does_not_count", 50, 4, 2, 2, 1, 2, kFock, "",
                  true, 0},
        HouseCase{"zarvo_win_at_10", 50, 10, 0, 2, 2, 2, kSmoke,
                  ">> you win!  press f2 to advance to next level.", false, 0},
        HouseCase{"zarvo_win_at_11", 50, 11, 0, 2, 2, 2, kSmoke,
                  ">> you win!  you have defeated the highest level.", false,
                  0},
        HouseCase{
            "kop_house_one_weed", 51, 4, 0, 0, 0, 1,
            ">> kop says: \"you're under arrest for possession of drugs!\"",
            ">> you lose!  game over.", false, 0},
        HouseCase{"kop_house_no_weed", 51, 4, 2, 2, 2, 0,
                  ">> kop says: \"hi.  how can we help you?\"", "", true, 0},
        HouseCase{"coffee_with_money", 52, 4, 1, 0, 0, 0,
                  ">> coffee_dude says: \"one $ gets you a mug of coffee. "
                  "press b to buy.\"",
                  "", true, 1},
        HouseCase{"coffee_without_money", 52, 4, 0, 0, 0, 0,
                  ">> coffee_dude says: \"buy my coffee it is the best!\"", "",
                  true, 0},
        HouseCase{"petrol_with_money", 53, 4, 2, 0, 0, 0,
                  ">> petrol_man says: \"one $ gets you half a tank of petrol. "
                  "press b to buy.\"",
                  "", true, 2},
        HouseCase{"petrol_without_money", 53, 4, 0, 0, 0, 0,
                  ">> petrol_man says: \"buy my petrol it is the best!\"", "",
                  true, 0}),
    CaseName());

// The values before the purchase come first, then petrol, coffee and money after it. The last
// field tells whether a money item must be lying in the city afterwards.
struct BuyCase {
  const char* name;
  uint16_t offer, money, petrol, coffee;
  uint16_t petrolAfter, coffeeAfter, moneyAfter;
  bool moneyHidden;
  friend std::ostream& operator<<(std::ostream& out, const BuyCase& c) {
    return out << c.name;
  }
};

class Buying : public ChaseTest,
               public ::testing::WithParamInterface<BuyCase> {};

// The spent money goes back into the city as an item the player can find again. OpenCity leaves no
// items about, so any money found after BuyOffer was put there by the purchase.
TEST_P(Buying, CostsOneMoneyWhichIsHiddenAgain) {
  const BuyCase& current = GetParam();
  Run([&] {
    OpenCity();
    PlacePlayer(5, 1);
    state.shopOffer = current.offer;
    state.money = current.money;
    state.petrol = current.petrol;
    state.coffee = current.coffee;
    BuyOffer();
  });
  const BuyCase& c = GetParam();
  EXPECT_EQ(state.petrol, c.petrolAfter);
  EXPECT_EQ(state.coffee, c.coffeeAfter);
  EXPECT_EQ(state.money, c.moneyAfter);
  EXPECT_EQ(state.shopOffer, c.offer)
      << "a purchase does not withdraw the offer";
  const Coordinate hidden = FindCell(cell::Money);
  // FindCell gives x = 0 when there is no money in the city, so this covers both the sales and the
  // two refusals.
  EXPECT_EQ(hidden.x != 0, c.moneyHidden);
  if (c.moneyHidden) {
    EXPECT_EQ(GlyphAtCell(hidden.x, hidden.y), '?');
  }
}

// Petrol adds half a tank, 1110, and stops at 2220: 500 becomes 1610, 1109 becomes 2219, and 2000
// is cut to 2220. Coffee goes from 3 straight to 2220. Without an offer or without money, nothing
// changes.
INSTANTIATE_TEST_SUITE_P(
    Chase, Buying,
    ::testing::Values(
        BuyCase{"petrol_below_half", 2, 1, 500, 700, 1610, 700, 0, true},
        BuyCase{"petrol_just_below_half", 2, 2, 1109, 700, 2219, 700, 1, true},
        BuyCase{"petrol_at_half", 2, 1, 1110, 700, 2220, 700, 0, true},
        BuyCase{"petrol_above_half", 2, 1, 2000, 700, 2220, 700, 0, true},
        BuyCase{"coffee", 1, 1, 700, 3, 700, 2220, 0, true},
        BuyCase{"no_offer", 0, 2, 500, 3, 500, 3, 2, false},
        BuyCase{"no_money", 2, 0, 500, 3, 500, 3, 0, false}),
    CaseName());

}  // namespace
}  // namespace chase::testing
