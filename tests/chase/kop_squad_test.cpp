// The kops: roles, spawning, movement with the stop rule, re-hiding of
// items, the capture test and reinforcement.
#include "kop_squad.h"

#include <cstdlib>

#include "chase_test_support.h"
#include "side_panel.h"

namespace chase::testing {
namespace {

using KopSquad = ChaseTest;

// The role depends on the number alone, and the table's rows repeat after 23: kops 3 and 26 agree,
// as do 11 and 34, 22 and 45, and 7 and 99, which are four rounds apart.
TEST_F(KopSquad, RolesFollowTheKopsNumber) {
  Run([&] {
    OpenCity();
    PlacePlayer(1, 1);
    for (int n = 1; n <= 99; ++n) SpawnKop(n);
  });
  const struct {
    int n;
    uint16_t target, stop;
  } roles[] = {{1, 1000, 1},  {2, 1000, 1}, {3, 33, 0},  {7, 32, 0},
               {11, 31, 0},   {12, 33, 0},  {16, 32, 0}, {22, 50, 5},
               {23, 1000, 1}, {26, 33, 0},  {34, 31, 0}, {45, 50, 5},
               {98, 1000, 1}, {99, 32, 0}};
  for (auto [n, target, stop] : roles) {
    EXPECT_EQ(Kop(n).targetCode, target) << "kop " << n;
    EXPECT_EQ(Kop(n).stopDistance, stop) << "kop " << n;
  }
  // The city holds no items, so each kop leaves a bare marker. Two kops sharing a cell, or one on
  // top of something else, would bring the count below 99.
  EXPECT_EQ(CountCells(cell::KopMarker, cell::KopMarker), 99);
}

TEST_F(KopSquad, AtTheKopSkillEveryKopChasesWithTheChasersStopDistance) {
  Run([&] {
    OpenCity();
    PlacePlayer(1, 1);
    // Kop 22 starts out with a guard's target and stop distance, so the loop below must overwrite
    // an old role and not merely fill empty entries.
    PutKop(22, 57, 41, cell::ZarvoEntrance, 5);
    state.skill = kKopSkill;
    // Numbers 1 to 23 take in chasers, hunters of all three supplies and the guard 22, so every
    // kind of role has to give way at this skill.
    for (int n = 1; n <= 23; ++n) SpawnKop(n);
  });
  for (int n = 1; n <= 23; ++n) {
    EXPECT_EQ(Kop(n).targetCode, cell::PlayerMarker) << n;
    EXPECT_EQ(Kop(n).stopDistance, kKopSkillStopDistance) << n;
  }
}

TEST_F(KopSquad, SpawnTakesTheFirstPoolCellAKopMayEnterAndDrawsNothing) {
  Run([&] {
    OpenCity();
    PlacePlayer(1, 1);
    SetCityCell(6, 1, cell::Money);
    DrawAtCell(6, 1, 10, '?');
    // The wall (2, 2), the player's cell (1, 1) and the block centre (3, 3) are refused. The money
    // cell is accepted, so a kop may start on an item, unlike PlaceItem, which needs a cell
    // holding zero.
    SetPoolEntries({{2, 2}, {1, 1}, {3, 3}, {6, 1}});
    SpawnKop(1);
  });
  EXPECT_EQ(Kop(1).x, 6);
  EXPECT_EQ(Kop(1).y, 1);
  // The offset is the kop's place minus its target's: 6 - 1 = 5 across and 1 - 1 = 0 down. The
  // stop rule depends on it, so it must be right from the moment of spawning.
  EXPECT_EQ(Kop(1).dx, 5);
  EXPECT_EQ(Kop(1).dy, 0);
  EXPECT_EQ(CellAt(6, 1), cell::Money + cell::KopMarker);
  // The '?' is still there, so the new kop stays unseen until something draws it.
  EXPECT_EQ(GlyphAtCell(6, 1), '?');
}

TEST_F(KopSquad, KopAtItsStopDistanceMakesNoTryAndIsDrawnAgain) {
  uint32_t seedBefore{};
  Run([&] {
    OpenCity();
    PlacePlayer(9, 5);
    PutKop(1, 10, 5, cell::PlayerMarker, 1);
    SetCityCell(9, 12, cell::ZarvoEntrance);
    PutKop(2, 9, 17, cell::ZarvoEntrance, 5);
    // The seed is read after the set-up, so draws made there don't count. A try takes at least one
    // random number, so an unchanged seed proves that neither kop tried to step.
    seedBefore = kit::randomSeed;
    MoveKops();
  });
  EXPECT_EQ(kit::randomSeed, seedBefore);
  EXPECT_EQ(CellAt(10, 5), cell::KopMarker);
  EXPECT_EQ(CellAt(9, 17), cell::KopMarker);
  EXPECT_EQ(GlyphAtCell(10, 5), 'k');
  EXPECT_EQ(ColorAtCell(10, 5), 4);
  EXPECT_EQ(GlyphAtCell(9, 17), 'k');
}

// A kop halts when one offset is 0 and the other is exactly the stop distance, in either
// direction. (1, 1) fails because it is diagonal, and (4, 0) with stop 5 fails because nearer is
// not enough.
TEST_F(KopSquad, StopRuleNeedsAStraightLine) {
  state.playerX = 9;
  state.playerY = 5;
  const struct {
    int dx, dy;
    uint16_t stop;
    bool halts;
  } cases[] = {{1, 0, 1, true},  {0, -1, 1, true}, {1, 1, 1, false},
               {2, 0, 1, false}, {-5, 0, 5, true}, {0, 5, 5, true},
               {4, 0, 5, false}, {0, 1, 0, false}};
  for (auto [dx, dy, stop, halts] : cases) {
    // The kop's own place stays (0, 0) in every case while the answers differ, so KopAtTarget
    // decides from the stored offsets. They must be up to date before it is called.
    Kop(1) = {0,
              0,
              stop,
              cell::PlayerMarker,
              static_cast<int16_t>(dx),
              static_cast<int16_t>(dy)};
    EXPECT_EQ(KopAtTarget(1), halts) << dx << "," << dy << " stop " << stop;
  }
}

TEST_F(KopSquad, BoxedInKopUsesUpSixTriesAndStays) {
  uint32_t seedAfterMove = 0;
  uint32_t seedAfterSixDraws = 0;
  Run([&] {
    OpenCity();
    PlacePlayer(1, 9);
    // Kop 1 at the crossing (5, 5) between three kops and the player.
    SetCityCell(5, 6, cell::PlayerMarker);
    PutKop(2, 4, 5, cell::Weed, 0);
    PutKop(3, 6, 5, cell::Weed, 0);
    PutKop(4, 5, 4, cell::Weed, 0);
    PutKop(1, 5, 5, cell::PlayerMarker, 1);
    // With a count of 1 only kop 1 moves. If the other three moved as well, they would use up
    // random numbers and might open a way out.
    state.kopCount = 1;
    const uint32_t seedBefore = kit::randomSeed;
    MoveKops();
    seedAfterMove = kit::randomSeed;
    // Six draws from the same seed, one for each try.
    kit::randomSeed = seedBefore;
    for (int draw = 0; draw < 6; ++draw) kit::RandomBelow(20);
    seedAfterSixDraws = kit::randomSeed;
  });
  // Equal seeds mean that exactly six numbers were drawn: a seventh try, or a second draw within a
  // try, would leave a different seed.
  EXPECT_EQ(seedAfterMove, seedAfterSixDraws);
  EXPECT_EQ(Kop(1).x, 5);
  EXPECT_EQ(Kop(1).y, 5);
  EXPECT_EQ(CellAt(5, 5), cell::KopMarker);
}

// How cunning the kops are at each level: of the 20 values a kop's step
// draw can start from, how many send a kop with open streets all round
// towards the player rather than wandering off. The player stands where
// the wander of that value leads away from him: down and to the right for
// the wanders left and up, up and to the left for those right and down.
TEST_F(KopSquad, ApproachingDrawsFollowTheSkillInGroupsOfThree) {
  // The entries rise by 4 for every three skills: skill 5 gives (5 / 3 + 1) * 4 = 8 of 20, and at
  // skill 12 all 20 draws lead towards the player.
  const int approachesOfTwenty[13] = {4,  4,  4,  8,  8,  8, 12,
                                      12, 12, 16, 16, 16, 20};
  // A seed for each value 0..19 of a first draw below 20.
  uint32_t seedFor[20] = {};
  bool found[20] = {};
  // Seeds are tried upwards until all 20 values have turned up. The first seed for a value is
  // kept, and values counts the different ones found.
  for (uint32_t seed = 0, values = 0; values < 20; ++seed) {
    kit::randomSeed = seed;
    const uint16_t value = kit::RandomBelow(20);
    if (!found[value]) {
      found[value] = true;
      seedFor[value] = seed;
      ++values;
    }
  }
  for (uint16_t skill = 0; skill <= kKopSkill; ++skill) {
    int approaches = 0;
    for (int value = 0; value < 20; ++value) {
      // Even values put the player down and to the right, odd ones up and to the left. Both places
      // are 16 columns and 12 rows from the kop, so the distance starts at 28 either way.
      const Coordinate player =
          value % 2 == 0 ? Coordinate{45, 33} : Coordinate{13, 9};
      ResetState();
      kit::VirtualConsole fresh(kDescription);
      fresh.Run([&] {
        OpenCity();
        state.skill = skill;
        PlacePlayer(player.x, player.y);
        // (29, 21) is a crossing with all four ways open, and stop distance 0 keeps the kop from
        // halting. Its first try can therefore be carried out.
        PutKop(1, 29, 21, cell::PlayerMarker, 0);
        // The seed is set last, after any draws of the set-up, so that the kop's step draw is the
        // one that yields this value.
        kit::randomSeed = seedFor[value];
        MoveKops();
      });
      const auto distance = [&](int x, int y) {
        return std::abs(x - player.x) + std::abs(y - player.y);
      };
      // One step changes the distance of 28 to 27 or 29. An unchanged distance would mean no step,
      // which must not be counted as wandering off.
      ASSERT_NE(distance(Kop(1).x, Kop(1).y), distance(29, 21))
          << "skill " << skill << ": the kop did not step";
      approaches += distance(Kop(1).x, Kop(1).y) < distance(29, 21) ? 1 : 0;
    }
    EXPECT_EQ(approaches, approachesOfTwenty[skill]) << "skill " << skill;
  }
}

TEST_F(KopSquad, KopsOfTheKopSkillCloseInAndHaltNextToThePlayer) {
  Run([&] {
    OpenCity();
    state.skill = kKopSkill;
    PlacePlayer(1, 1);
    PutKop(1, 6, 1, cell::PlayerMarker, kKopSkillStopDistance);
    // Four steps bring the kop from column 6 to column 2. The calls left over check that it stays
    // there and doesn't step onto the player.
    for (int i = 0; i < 8; ++i) MoveKops();
  });
  EXPECT_EQ(Kop(1).x, 2);
  EXPECT_EQ(Kop(1).y, 1);
  EXPECT_EQ(CellAt(2, 1), cell::KopMarker);
  EXPECT_EQ(GlyphAtCell(2, 1), 'k');
  // The cells the kop came through must be blank, since a kop that isn't erased on leaving would
  // draw a trail.
  for (int x = 3; x <= 6; ++x) EXPECT_EQ(GlyphAtCell(x, 1), ' ') << x;
}

// Kop 1 goes from 3 to 2 first, and kop 2 can then go from 4 to 3. If all steps were worked out
// from the old places, kop 2 would find its way blocked.
TEST_F(KopSquad, EachKopSeesTheKopsBeforeItAtTheirNewPlaces) {
  Run([&] {
    OpenCity();
    state.skill = kKopSkill;
    PlacePlayer(1, 1);
    PutKop(1, 3, 1, cell::PlayerMarker, 1);
    PutKop(2, 4, 1, cell::PlayerMarker, 1);
    MoveKops();
  });
  EXPECT_EQ(Kop(1).x, 2);
  EXPECT_EQ(Kop(2).x, 3) << "kop 2 steps into the cell kop 1 has just left";
}

TEST_F(KopSquad, HunterWhoseSupplyIsGoneChasesForGood) {
  Run([&] {
    OpenCity();
    PlacePlayer(1, 1);
    PutKop(1, 9, 9, cell::Bong, 0);
    SetCityCell(30, 9, cell::Bong);
    MoveKops();
    SetCityCell(30, 9, cell::Street);
    MoveKops();
    // The bong is put back to show that the change of target is final: the kop doesn't return to
    // hunting when a new supply appears.
    SetCityCell(30, 9, cell::Bong);
    MoveKops();
  });
  EXPECT_EQ(Kop(1).targetCode, cell::PlayerMarker);
  EXPECT_EQ(Kop(1).stopDistance, 0);
  // The offset is taken before the step, so it is at most one cell off.
  EXPECT_LE(std::abs(Kop(1).dx - (Kop(1).x - 1)) +
                std::abs(Kop(1).dy - (Kop(1).y - 1)),
            1);
  // Measured from the player in column 1 the offset is positive. Measured from the bong in column
  // 30 it would be about 9 - 30 = -21, so the sign tells which target is in use.
  EXPECT_GT(Kop(1).dx, 0);
}

TEST_F(KopSquad, GuardChasesOnceThePlayerStandsInTheZarvoEntrance) {
  Run([&] {
    OpenCity();
    PlacePlayer(1, 1);
    SetCityCell(12, 3, cell::ZarvoEntrance);
    PutKop(1, 13, 13, cell::ZarvoEntrance, 5);
    MoveKops();
    EXPECT_EQ(Kop(1).targetCode, cell::ZarvoEntrance);
    // The entrance cell now holds the sum of entrance and player marker, which an exact search for
    // the entrance code doesn't match. The guard then behaves like a hunter whose supply is gone.
    MovePlayerMarker(12, 3);
    MoveKops();
  });
  EXPECT_EQ(Kop(1).targetCode, cell::PlayerMarker);
  // Only the target changes. The former guard keeps its distance of 5, where a kop spawned as a
  // chaser would have 1.
  EXPECT_EQ(Kop(1).stopDistance, 5);
}

TEST_F(KopSquad, KopEndingItsStepOnAnItemHidesItAgain) {
  Run([&] {
    OpenCity();
    state.skill = kKopSkill;
    PlacePlayer(1, 1);
    SetCityCell(3, 1, cell::Weed);
    DrawAtCell(3, 1, 10, '?');
    PutKop(1, 4, 1, cell::PlayerMarker, 1);
    // The first entry is the cell the kop itself stands on. It isn't empty, so the weed must pass
    // it over and go to (1, 9).
    SetPoolEntries({{3, 1}, {1, 9}, {21, 17}});
    while (Kop(1).x != 3) MoveKops();
  });
  EXPECT_EQ(CellAt(3, 1), cell::KopMarker);
  EXPECT_EQ(GlyphAtCell(3, 1), 'k');
  EXPECT_EQ(CellAt(1, 9), cell::Weed);
  EXPECT_EQ(GlyphAtCell(1, 9), '?');
  EXPECT_EQ(ColorAtCell(1, 9), 10);
}

struct CaptureCase {
  const char* name;
  std::vector<Coordinate> kops;
  bool caught;
};

// Beside means the four cells sharing an edge with the player, and any two of them will do,
// opposite or at a corner. Four kops on the diagonals catch nobody.
TEST_F(KopSquad, CaptureNeedsTwoKopsBesideThePlayer) {
  const CaptureCase* current{};
  const CaptureCase cases[] = {
      {"above and right", {{9, 4}, {10, 5}}, true},
      {"below and left", {{9, 6}, {8, 5}}, true},
      {"left and right", {{8, 5}, {10, 5}}, true},
      {"one beside", {{10, 5}}, false},
      {"one beside, one diagonal", {{10, 5}, {10, 6}}, false},
      {"diagonals only", {{8, 4}, {10, 4}, {8, 6}, {10, 6}}, false},
  };
  for (const CaptureCase& c : cases) {
    // A capture ends the chase and leaves kops on the grid, so each case needs a fresh state as
    // well as a fresh console.
    ResetState();
    current = &c;
    kit::VirtualConsole fresh(kDescription);
    fresh.Run([&] {
      OpenCity();
      PlacePlayer(9, 5);
      int n = 0;
      for (const Coordinate& place : current->kops)
        PutKop(++n, place.x, place.y, cell::PlayerMarker, 1);
      CheckCapture();
    });
    EXPECT_EQ(state.running, !c.caught) << c.name;
    if (c.caught) {
      EXPECT_EQ(fresh.RowText(49), ">> kop says: \"you are busted!\"")
          << c.name;
      EXPECT_EQ(fresh.RowText(50), ">> you lose!  game over.") << c.name;
    } else {
      EXPECT_EQ(fresh.RowText(49), "") << c.name;
    }
  }
}

// (57, 41) is the last cell of the city, so the neighbours to the right and below lie outside the
// grid. They must not be read or counted as kops, and the single kop on the left is not enough.
TEST_F(KopSquad, CaptureAtTheCityEdgeLooksOnlyInside) {
  Run([&] {
    OpenCity();
    PlacePlayer(57, 41);
    PutKop(1, 56, 41, cell::PlayerMarker, 1);
    CheckCapture();
  });
  EXPECT_TRUE(state.running);
}

TEST_F(KopSquad, OneMoreKopComesAfterSpawnIntervalPlusOneMoves) {
  Run([&] {
    OpenCity();
    PlacePlayer(1, 1);
    state.spawnInterval = 3;
    // The count is set by hand because SpawnKop doesn't raise it: after the five spawns and three
    // moves below it is still 5.
    state.kopCount = 5;
    for (int n = 1; n <= 5; ++n) SpawnKop(n);
    for (int i = 0; i < 3; ++i) CountMove();
    EXPECT_EQ(state.kopCount, 5);
    // With an interval of 3 the first three moves only count up. The fourth brings the new kop and
    // sets the counter back to 0.
    CountMove();
    EXPECT_EQ(state.kopCount, 6);
    EXPECT_EQ(movesSinceKop, 0);
    // The range also takes in a kop standing on an item, whose cell holds the marker plus the
    // item's code.
    EXPECT_EQ(CountCells(cell::KopMarker, cell::KopMarker + cell::Money), 6);
  });
}

// 99 is the upper limit of the squad. The counter still goes back to 0 on the fourth move, so it
// doesn't keep growing while the squad is full.
TEST_F(KopSquad, NinetyNineKopsGetNoReinforcement) {
  Run([&] {
    OpenCity();
    PlacePlayer(1, 1);
    state.spawnInterval = 3;
    state.kopCount = 99;
    for (int i = 0; i < 4; ++i) CountMove();
  });
  EXPECT_EQ(state.kopCount, 99);
  EXPECT_EQ(movesSinceKop, 0);
}

}  // namespace
}  // namespace chase::testing
