// The tunnel hop, winning and losing inside the loop, and the 60-millisecond
// clock that runs the kops once a tank is empty.
#include "chase_play.h"
#include "chase_test_support.h"
#include "kop_squad.h"
#include "vterm_screen.h"

namespace chase::testing {
namespace {

using kit::scan::F1;
using kit::scan::F10;
using kit::scan::F2;
using kit::scan::F9;
using kit::scan::Left;
using kit::scan::Right;
using kit::scan::Up;

using ChaseLoop = ChaseTest;

// A running chase at the given skill, with no kops, the player at (x, y).
void ChaseWithoutKops(uint16_t skill, bool stock, int x, int y) {
  // OpenCity sets skill 4 itself, so the wanted skill goes in after it and before StartGame, which
  // sets the chase up from it.
  OpenCity();
  state.skill = skill;
  StartGame(stock);
  ClearKops();
  // StartGame leaves the player drawn and marked at (1, 1). MovePlayerMarker shifts only the
  // marker in the grid, so the old glyph is blanked and the new one drawn by hand.
  BlankCell(1, 1);
  MovePlayerMarker(x, y);
  DrawAtCell(x, y, 15, 't');
}

TEST_F(ChaseLoop, TunnelHopsBothWaysThroughTheFrame) {
  console.Key(Left);
  Run([&] {
    ChaseWithoutKops(4, false, 1, 21);
    RunChase();
  });
  // Cell (x, y) is drawn at column 22 + x, row 3 + y, so (57, 21) is column 79 and (1, 21) is
  // column 23, both in row 24. Columns 22 and 80 are the openings in the frame, which must be
  // empty again after the hop.
  EXPECT_EQ(state.playerX, 57);
  EXPECT_EQ(state.playerY, 21);
  EXPECT_EQ(console.CharAt(79, 24), 't');
  EXPECT_EQ(console.CharAt(23, 24), ' ');
  EXPECT_EQ(console.CharAt(22, 24), ' ');
  EXPECT_EQ(console.CharAt(80, 24), ' ');
  EXPECT_EQ(CellAt(57, 21), cell::PlayerMarker);
  EXPECT_EQ(CellAt(1, 21), cell::Street);
  // The whole hop costs as much as one step: 2220 less the petrol use of 2 at skill 4, and one
  // counted move.
  EXPECT_EQ(state.petrol, 2218);
  EXPECT_EQ(movesSinceKop, 1);
  EXPECT_GE(console.ElapsedMs(), 190u);

  ResetState();
  kit::VirtualConsole back(kDescription);
  back.Key(Right);
  back.Run([&] {
    ChaseWithoutKops(4, false, 57, 21);
    RunChase();
  });
  EXPECT_EQ(state.playerX, 1);
  EXPECT_EQ(back.CharAt(23, 24), 't');
  EXPECT_EQ(back.CharAt(79, 24), ' ');
  EXPECT_EQ(movesSinceKop, 1);
}

// What a terminal shows during a hop: the player in the opening on the
// side he leaves, then in the one on the side he comes in by, then at the
// far end of the street.
TEST_F(ChaseLoop, TunnelHopShowsTheNearOpeningFirst) {
  const struct {
    const char* name;
    uint8_t key;
    int fromX;
    std::vector<int> columnsShown;
  } hops[] = {{"going left", Left, 1, {22, 80, 79}},
              {"going right", Right, 57, {80, 22, 23}}};
  for (const auto& hop : hops) {
    SCOPED_TRACE(hop.name);
    ResetState();
    kit::VirtualConsole fresh(kDescription);
    // The mark stands just before the arrow key, so the writes after it belong to the hop and not
    // to the drawing of the city.
    fresh.Mark().Key(hop.key);
    fresh.RecordTerminalOutput();
    fresh.Run([&] {
      ChaseWithoutKops(4, false, hop.fromX, 21);
      RunChase();
    });
    // The terminal after each write: where row 24 shows the player.
    kit_test::VtermScreen term(80, 50);
    const std::vector<std::string>& writes = fresh.TerminalWrites();
    // Index of the first write after the mark. Earlier writes are still fed to the terminal,
    // because the later ones change the screen they built, but the player is not looked for in
    // them.
    const size_t before =
        writes.size() - fresh.TerminalWritesSinceMark().size();
    std::vector<int> columnsShown;
    for (size_t i = 0; i < writes.size(); ++i) {
      term.Feed(writes[i]);
      if (i < before) continue;
      for (int column : {22, 23, 79, 80}) {
        const bool shown = term.At(column, 24).glyph == U't';
        // A column is noted only when it differs from the last one noted, so several writes that
        // leave the player in column 22 give a single 22. His starting column, 23 or 79, does not
        // open the expected list, so he must be gone from it by the first write after the mark.
        if (shown && (columnsShown.empty() || columnsShown.back() != column))
          columnsShown.push_back(column);
      }
    }
    EXPECT_EQ(columnsShown, hop.columnsShown);
  }
}

TEST_F(ChaseLoop, TunnelIsBlockedByAKopAtTheFarEnd) {
  console.Key(Left);
  Run([&] {
    ChaseWithoutKops(4, false, 1, 21);
    PutKop(1, 57, 21, cell::PlayerMarker, 1);
    // PutKop raises the count to 1. Setting it back to 0 leaves the marker in the grid but no kop
    // to take a turn, so it is the cell's code that stops the hop.
    state.kopCount = 0;
    RunChase();
  });
  // A refused hop costs nothing: no petrol, no counted move and none of the time a hop takes.
  EXPECT_EQ(state.playerX, 1);
  EXPECT_EQ(state.petrol, 2220);
  EXPECT_EQ(movesSinceKop, 0);
  EXPECT_EQ(console.ElapsedMs(), 0u);
}

TEST_F(ChaseLoop, NoTunnelHopAfterTheChaseHasEnded) {
  console.Key(Left);
  Run([&] {
    ChaseWithoutKops(4, false, 1, 21);
    state.running = false;
    RunChase();
  });
  EXPECT_EQ(state.playerX, 1);
  EXPECT_EQ(state.petrol, 2220);
}

TEST_F(ChaseLoop, WinAtTenInvitesTheNextLevelAndWinAtElevenEndsTheLadder) {
  uint16_t skill{};
  for (uint16_t level : {10, 11}) {
    ResetState();
    skill = level;
    kit::VirtualConsole game(kDescription);
    game.Key(Right).Key(F2);
    game.Run([&] {
      ChaseWithoutKops(skill, true, 1, 1);
      SetCityCell(2, 1, cell::ZarvoEntrance);
      // Set after StartGame, so that the step to the right enters the zarvo house with a pair of
      // each item, which is what winning takes.
      state.matches = state.bong = state.weed = 2;
      RunChase();
    });
    // After a win at 10, F2 goes on to level 11 with its 32 kops. At 11 the same key starts
    // nothing, so the winning texts stay in rows 49 and 50.
    if (level == 10) {
      EXPECT_TRUE(state.running) << "F2 started level 11";
      EXPECT_EQ(state.skill, 11);
      EXPECT_EQ(state.kopCount, 32);
    } else {
      EXPECT_EQ(game.RowText(49),
                ">> zarvo says: \"ah!  let's smoke a bong shall we.\"");
      EXPECT_EQ(game.RowText(50),
                ">> you win!  you have defeated the highest level.");
      EXPECT_FALSE(state.running);
      EXPECT_EQ(state.skill, 11);
    }
  }
}

TEST_F(ChaseLoop, ArrestEndsTheChaseAndTheKeysOfNoChaseFollow) {
  console.Key(Right).Key(Left).Type(" ");
  Run([&] {
    ChaseWithoutKops(4, true, 1, 1);
    SetCityCell(2, 1, cell::KopEntrance);
    state.weed = 1;
    RunChase();
  });
  EXPECT_EQ(console.RowText(49),
            ">> kop says: \"you're under arrest for possession of drugs!\"");
  EXPECT_EQ(console.RowText(50), ">> you lose!  game over.");
  EXPECT_FALSE(state.running);
  EXPECT_EQ(movesSinceKop, 0) << "the arresting step is not counted";
  // Markers are added to a cell's own code, so the sum shows the player still standing in the
  // entrance.
  EXPECT_EQ(CellAt(state.playerX, state.playerY),
            cell::KopEntrance + cell::PlayerMarker);
}

TEST_F(ChaseLoop, EmptiedTankLetsTheKopsRunOnTheClockUntilTheyCatchThePlayer) {
  console.Key(Right).Key(kit::scan::Down).Type(" b");
  const kit::RunResult result = Run([&] {
    ChaseWithoutKops(4, true, 1, 9);
    SetCityCell(2, 9, cell::Street);
    // One kop comes up the street in column 1 and the other along the street in row 9, so they end
    // on either side of the player at (2, 9), in cells (1, 9) and (3, 9).
    PutKop(1, 1, 33, cell::PlayerMarker, 1);
    PutKop(2, 25, 9, cell::PlayerMarker, 1);
    state.petrol = 3;  // one step leaves 1, below the use of 2
    RunChase();
  });
  EXPECT_TRUE(result.scriptEnded);
  EXPECT_FALSE(state.running);
  EXPECT_EQ(state.playerX, 2);
  EXPECT_EQ(state.playerY, 9) << "no key acts once the tank is empty";
  EXPECT_EQ(state.petrol, 1);
  EXPECT_EQ(console.RowText(49), ">> kop says: \"you are busted!\"");
  EXPECT_EQ(console.Text(13, 10, 8), "(empty!)");
  EXPECT_TRUE(console.BlinksAt(13, 10));
  EXPECT_GE(console.ElapsedMs(), 60u);
  EXPECT_EQ(console.ElapsedMs() % 60, 0u) << "one 60-ms pause per pass";
  EXPECT_EQ(movesSinceKop, 1) << "ticks are no counted moves";
  EXPECT_EQ(CellAt(1, 9), cell::KopMarker);
  EXPECT_EQ(CellAt(3, 9), cell::KopMarker);
}

// The player waits in the kop house entrance, where no two kops can stand
// beside him, with an empty coffee mug.
void EmptyMugInTheKopHouse() {
  OpenCity();
  StartGame(true);
  const Coordinate entrance = FindCell(cell::KopEntrance);
  BlankCell(1, 1);
  MovePlayerMarker(entrance.x, entrance.y);
  // A level equal to the use of one step already counts as empty, so the clock runs from the start
  // without any step being taken.
  state.coffee = state.coffeeUse;
  RunChase();
}

TEST_F(ChaseLoop, QuitStillWorksWhileATankIsEmpty) {
  console.Type("xb ").Key(Up).Idle(3000).Key(F10).Type("y");
  const kit::RunResult result = Run(EmptyMugInTheKopHouse);
  EXPECT_TRUE(result.exited);
  EXPECT_EQ(result.exitCode, 1);
  // The 3000 ms of idling are 50 passes of 60 ms; the upper limit leaves room for less than two
  // more.
  EXPECT_GE(console.ElapsedMs(), 3000u);
  EXPECT_LT(console.ElapsedMs(), 3120u);
  EXPECT_EQ(CellAt(state.playerX, state.playerY),
            cell::KopEntrance + cell::PlayerMarker)
      << "the keys before F10 did not act";
  EXPECT_EQ(movesSinceKop, 0);
}

TEST_F(ChaseLoop, StopStillWorksWhileATankIsEmptyAndTheKeysComeBack) {
  // The second wait adds its 600 ms only if the clock goes on after the no. Once the chase has
  // stopped, F10 asks its own question, left unanswered so that row 50 still shows it at the end.
  console.Idle(600).Key(F9).Type("n").Idle(600).Key(F9).Type("y").Key(F10);
  const kit::RunResult result = Run(EmptyMugInTheKopHouse);
  EXPECT_TRUE(result.scriptEnded);
  EXPECT_FALSE(state.running);
  EXPECT_GE(console.ElapsedMs(), 1200u);
  EXPECT_LT(console.ElapsedMs(), 1400u);
  EXPECT_EQ(console.RowText(50), ">> quit to dos: are you sure? (y/n):");
}

// The step into the coffee shop empties the mug and brings the offer: b
// still buys, and once the mug is full the arrow keys move again.
TEST_F(ChaseLoop, TheShopsOfferStillBuysWhileATankIsEmpty) {
  console.Key(Right).Idle(300).Type("x").Key(Up).Type("b").Key(Left);
  const kit::RunResult result = Run([] {
    ChaseWithoutKops(4, false, 1, 9);
    SetCityCell(2, 9, cell::CoffeeEntrance);
    state.money = 1;
    // At skill 4 a step burns 5, so 10 is enough for the step into the shop and leaves 5, which
    // counts as empty.
    state.coffee = static_cast<uint16_t>(2 * state.coffeeUse);
    RunChase();
  });
  EXPECT_TRUE(result.scriptEnded);
  EXPECT_TRUE(state.running);
  EXPECT_EQ(state.money, 0);
  EXPECT_EQ(state.coffee, kFullTank - state.coffeeUse)
      << "bought, then one step burnt";
  EXPECT_EQ(state.playerX, 1) << "the step after the purchase acts";
  EXPECT_EQ(state.playerY, 9) << "the key while the mug was empty did not";
  // The steps in and out are counted; the purchase between them is not.
  EXPECT_EQ(movesSinceKop, 2);
  EXPECT_GE(console.ElapsedMs(), 300u);
}

// A shop's offer lasts only while the player stands in its entrance: after
// the step off it, b buys nothing, with coffee to spare or with the mug
// emptied by that step.
TEST_F(ChaseLoop, TheShopsOfferEndsWithTheStepOffItsEntrance) {
  for (const uint16_t uses : {uint16_t{100}, uint16_t{3}}) {
    ResetState();
    kit::VirtualConsole run{kDescription, {12, 0, 0, 0}};
    run.Key(Right).Key(Left).Type("b").Idle(300).Key(F10).Type("y");
    run.Run([uses] {
      ChaseWithoutKops(4, false, 1, 9);
      SetCityCell(2, 9, cell::CoffeeEntrance);
      state.money = 1;
      state.coffee = static_cast<uint16_t>(uses * state.coffeeUse);
      RunChase();
    });
    EXPECT_EQ(state.money, 1) << uses << " uses of coffee";
    EXPECT_EQ(state.coffee, (uses - 2) * state.coffeeUse) << uses;
    EXPECT_EQ(state.shopOffer, NoOffer) << uses << " uses of coffee";
    EXPECT_EQ(state.playerX, 1) << uses << " uses of coffee";
  }
}

// Either tank counts as empty once it holds no more than one use.
TEST_F(ChaseLoop, ATankIsEmptyAtItsUseOrBelow) {
  const struct {
    uint16_t petrol, coffee;
    bool empty;
  } cases[] = {{3, 2220, false},   {2, 2220, true}, {1, 2220, true},
               {2220, 3, false},   {2220, 2, true}, {2220, 0, true},
               {2220, 2220, false}};
  for (const auto& c : cases) {
    state.petrolUse = 2;
    state.coffeeUse = 2;
    state.petrol = c.petrol;
    state.coffee = c.coffee;
    EXPECT_EQ(TankEmpty(), c.empty)
        << "petrol " << c.petrol << ", coffee " << c.coffee;
  }
}

// Without an offer b is dropped like any other key.
TEST_F(ChaseLoop, BWithoutAnOfferIsDroppedWhileATankIsEmpty) {
  console.Idle(300).Type("b").Key(Up).Idle(300).Key(F10).Type("y");
  const kit::RunResult result = Run([] {
    ChaseWithoutKops(4, false, 1, 9);
    // The player could pay for a coffee, so only the missing offer keeps b from buying.
    state.money = 1;
    state.coffee = state.coffeeUse;
    RunChase();
  });
  EXPECT_TRUE(result.exited);
  EXPECT_EQ(state.money, 1);
  EXPECT_EQ(state.coffee, state.coffeeUse);
  EXPECT_EQ(state.playerY, 9);
  EXPECT_GE(console.ElapsedMs(), 600u);
}

TEST_F(ChaseLoop, NewGameStillWorksWhileATankIsEmpty) {
  console.Idle(300).Key(F1).Type("n").Idle(300).Key(F1).Type("y");
  const kit::RunResult result = Run(EmptyMugInTheKopHouse);
  EXPECT_TRUE(result.scriptEnded);
  EXPECT_GE(console.ElapsedMs(), 600u) << "the kops ran on after the no";
  EXPECT_LT(console.ElapsedMs(), 800u);
  EXPECT_TRUE(state.running) << "the yes started a new chase";
  EXPECT_EQ(state.playerX, 1);
  EXPECT_EQ(state.playerY, 1);
  EXPECT_EQ(state.coffee, kFullTank);
  EXPECT_EQ(console.RowText(50), "");
}

}  // namespace
}  // namespace chase::testing
