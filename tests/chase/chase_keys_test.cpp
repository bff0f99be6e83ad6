// The keys of the chase loop in each state: before any game, during a
// chase and after it.
#include "chase_play.h"
#include "chase_test_support.h"
#include "kop_squad.h"
#include "player_moves.h"

namespace chase::testing {
namespace {

using kit::scan::Down;
using kit::scan::F1;
using kit::scan::F10;
using kit::scan::F2;
using kit::scan::F3;
using kit::scan::F5;
using kit::scan::F8;
using kit::scan::F9;
using kit::scan::Left;
using kit::scan::Right;
using kit::scan::Up;

using ChaseKeys = ChaseTest;

// The list runs in the order of the kop numbers, which start at 1, so two lists are equal only if
// each kop stands where it stood.
std::vector<Coordinate> KopPlaces() {
  std::vector<Coordinate> places;
  for (int k = 1; k <= state.kopCount; ++k)
    places.push_back({Kop(k).x, Kop(k).y});
  return places;
}

// The kops' places after the start-up, F1, and then the given keys.
std::vector<Coordinate> KopsAfter(
    const std::function<void(kit::VirtualConsole&)>& keys) {
  ResetState();
  // The clock is fixed, so repeated calls start from the same city and the same kops, and a
  // difference between two results comes from the keys alone. The state stays as the run left it,
  // so a test can check it afterwards, but only for its latest call.
  kit::VirtualConsole console(kDescription, {12, 0, 0, 0});
  console.Type("n").Key(F1);
  keys(console);
  console.Run(RunProgram);
  return KopPlaces();
}

TEST_F(ChaseKeys, KeysThatAreNoMoveGiveTheKopsNoStep) {
  const std::vector<Coordinate> atStart =
      KopsAfter([](kit::VirtualConsole&) {});
  const std::vector<Coordinate> afterKeys =
      KopsAfter([](kit::VirtualConsole& c) {
        // A running chase has no use for these letters, for b without an offer or for Enter, and
        // F2, F5 and F8 act only between chases. F1 and F9 do ask, and the no after each must
        // leave the chase as it was.
        c.Type("xBb\r")
            .Key(F2)
            .Key(F3)
            .Key(F5)
            .Key(F8)
            .Key(kit::scan::Home)
            .Key(F1)
            .Type("n")
            .Key(F9)
            .Type("n");
      });
  EXPECT_EQ(afterKeys, atStart);
  EXPECT_TRUE(state.running);
  EXPECT_EQ(movesSinceKop, 0);
  EXPECT_EQ(state.skill, 4);
  EXPECT_EQ(state.petrol, 2220);
}

TEST_F(ChaseKeys, SpaceWaitsAMoveWithoutFuelDuringAChaseOnly) {
  const std::vector<Coordinate> atStart =
      KopsAfter([](kit::VirtualConsole&) {});
  const std::vector<Coordinate> afterWait =
      KopsAfter([](kit::VirtualConsole& c) { c.Type(" "); });
  // A wait lets the kops step and counts as a move, yet burns neither petrol nor coffee.
  EXPECT_NE(afterWait, atStart);
  EXPECT_EQ(movesSinceKop, 1);
  EXPECT_EQ(state.petrol, 2220);
  EXPECT_EQ(state.coffee, 2220);
  EXPECT_EQ(state.playerX, 1);

  ResetState();
  kit::VirtualConsole idle(kDescription);
  // The n only declines the introduction. No game follows, so the spaces and arrows have no player
  // to move and x stays at 0, outside the city.
  idle.Type("n").Type("   ").Key(Right).Key(Down);
  idle.Run(RunProgram);
  EXPECT_EQ(movesSinceKop, 0);
  EXPECT_EQ(state.kopCount, 0);
  EXPECT_EQ(state.playerX, 0);
}

TEST_F(ChaseKeys, ArrowsStepOnStreetsAndStopAtWallsAndTheCityEdge) {
  std::vector<uint8_t> keys;
  // Each case starts at (1, 1). Up and Left meet the edge of the city; Down from (2, 1) and Right
  // from (1, 2) meet a block, so the second key of those cases does nothing.
  const struct {
    std::vector<uint8_t> keys;
    int x, y;
  } cases[] = {
      {{Up}, 1, 1},          {{Left}, 1, 1},        {{Down, Down}, 1, 3},
      {{Right, Down}, 2, 1}, {{Down, Right}, 1, 2},
  };
  for (const auto& c : cases) {
    ResetState();
    keys = c.keys;
    kit::VirtualConsole fresh(kDescription);
    for (uint8_t key : keys) fresh.Key(key);
    fresh.Run([&] {
      OpenCity();
      StartGame(false);
      ClearKops();
      RunChase();
    });
    EXPECT_EQ(state.playerX, c.x);
    EXPECT_EQ(state.playerY, c.y);
    // No case turns back, so the distance from (1, 1) equals the number of steps that succeeded.
    // Down twice gives 2 moves: petrol 2220 - 4 = 2216 and coffee 2220 - 10 = 2210.
    const int moves = std::abs(c.x - 1) + std::abs(c.y - 1);
    EXPECT_EQ(state.petrol, 2220 - 2 * moves);
    EXPECT_EQ(state.coffee, 2220 - 5 * moves);
    EXPECT_EQ(movesSinceKop, moves);
    EXPECT_EQ(fresh.CharAt(22 + c.x, 3 + c.y), 't');
    EXPECT_EQ(CellAt(c.x, c.y), cell::PlayerMarker);
    // Cell (1, 1) is drawn at (23, 4), which goes blank only if the player has left it.
    if (moves > 0) {
      EXPECT_EQ(fresh.CharAt(23, 4), ' ');
    }
  }
}

TEST_F(ChaseKeys, NewGameDuringAChaseAsksFirst) {
  const std::vector<Coordinate> atStart =
      KopsAfter([](kit::VirtualConsole&) {});
  const std::vector<Coordinate> afterNo =
      KopsAfter([](kit::VirtualConsole& c) { c.Key(F1).Type("n"); });
  EXPECT_EQ(afterNo, atStart);
  EXPECT_TRUE(state.running);

  ResetState();
  kit::VirtualConsole asking(kDescription, {12, 0, 0, 0});
  // The script stops at the second F1 with the question unanswered, so row 50 still shows it when
  // the run ends.
  asking.Type("n").Key(F1).Key(F1);
  asking.Run(RunProgram);
  EXPECT_EQ(asking.RowText(50), ">> start new game: are you sure? (y/n):");
  EXPECT_EQ(asking.ColorAt(1, 50), 15);

  ResetState();
  kit::VirtualConsole no(kDescription, {12, 0, 0, 0});
  no.Type("n").Key(F1).Key(F1).Type("n");
  no.Run(RunProgram);
  EXPECT_EQ(no.RowText(50), "");

  const std::vector<Coordinate> afterYes =
      KopsAfter([](kit::VirtualConsole& c) { c.Key(F1).Type("y"); });
  // The clock is the same in both runs, so different places mean that a second layout was dealt.
  EXPECT_NE(afterYes, atStart);
  EXPECT_TRUE(state.running);
  EXPECT_EQ(state.kopCount, 11);
}

TEST_F(ChaseKeys, StopAsksDuringAChaseAndDoesNothingOtherwise) {
  kit::VirtualConsole asking(kDescription);
  // The first F9 comes before any game and must not keep F1 from starting one; the last F9 falls
  // in the chase and leaves its question on the screen.
  asking.Type("n").Key(F9).Key(F1).Key(F9);
  asking.Run(RunProgram);
  EXPECT_EQ(asking.RowText(50), ">> stop game: are you sure? (y/n):");

  ResetState();
  kit::VirtualConsole yes(kDescription);
  yes.Type("n").Key(F1).Key(F9).Type("y").Key(Right).Type(" ");
  yes.Run(RunProgram);
  EXPECT_FALSE(state.running);
  EXPECT_EQ(yes.RowText(50), "");
  EXPECT_EQ(state.playerX, 1) << "no step after the chase has ended";
  EXPECT_EQ(movesSinceKop, 0);
}

TEST_F(ChaseKeys, AfterAChaseEndsTheKeysOfNoChaseWorkAgain) {
  // A stopped chase: F9 asks nothing, F5 and F8 change the level, and F1
  // starts the next chase at once without a question.
  console.Type("n").Key(F1).Key(F9).Type("y").Key(F9);
  RunWholeProgram();
  EXPECT_EQ(console.RowText(50), "");

  ResetState();
  kit::VirtualConsole again(kDescription);
  // F5 goes from level 4 to 5, and F8 from the odd 5 to kKopSkill, whose game starts with 2 kops.
  // The last F1 has to start it unaided, since the script holds no answer to a question.
  again.Type("n").Key(F1).Key(F9).Type("y").Key(F5).Key(F8).Key(F1);
  again.Run(RunProgram);
  EXPECT_TRUE(state.running);
  EXPECT_EQ(state.skill, kKopSkill);
  EXPECT_EQ(state.kopCount, 2);
  EXPECT_EQ(again.RowText(50), "");
  EXPECT_EQ(again.Text(8, 19, 12), "xxxxxxxxxxxx");
}

TEST_F(ChaseKeys, QuitAnsweredNoGoesOn) {
  console.Type("n").Key(F10).Type("n").Key(F1);
  const kit::RunResult result = RunWholeProgram();
  EXPECT_TRUE(result.scriptEnded);
  EXPECT_EQ(console.RowText(50), "");
  EXPECT_TRUE(state.running);
}

TEST_F(ChaseKeys, QuitAsksAndEndsInEveryState) {
  // The three states are before any game, during a chase and after a stopped one. Each is played
  // twice: once up to the question, which then stays in row 50, and once with a capital Y, which
  // must be taken as a yes.
  const std::vector<std::function<void(kit::VirtualConsole&)>> states = {
      [](kit::VirtualConsole&) {},
      [](kit::VirtualConsole& c) { c.Key(F1); },
      [](kit::VirtualConsole& c) { c.Key(F1).Key(F9).Type("y"); },
  };
  for (const auto& before : states) {
    ResetState();
    kit::VirtualConsole asking(kDescription);
    asking.Type("n");
    before(asking);
    asking.Key(F10);
    asking.Run(RunProgram);
    EXPECT_EQ(asking.RowText(50), ">> quit to dos: are you sure? (y/n):");

    ResetState();
    kit::VirtualConsole quitting(kDescription);
    quitting.Type("n");
    before(quitting);
    quitting.Key(F10).Type("Y");
    const kit::RunResult result = quitting.Run(RunProgram);
    EXPECT_TRUE(result.exited);
    EXPECT_EQ(result.exitCode, 1);
  }
}

struct SkillCase {
  const char* name;
  std::vector<uint8_t> keys;  // after "n"
  uint16_t skill{};
  bool running;
  // GoogleTest prints a parameter with this operator if there is one, so a failing case shows its
  // name and not raw bytes.
  friend std::ostream& operator<<(std::ostream& out, const SkillCase& c) {
    return out << c.name;
  }
};

class SkillKeys : public ChaseTest,
                  public ::testing::WithParamInterface<SkillCase> {};

TEST_P(SkillKeys, ChangeTheLevelOnlyBetweenChases) {
  console.Type("n");
  for (uint8_t key : GetParam().keys) console.Key(key);
  RunWholeProgram();
  EXPECT_EQ(state.skill, GetParam().skill);
  EXPECT_EQ(state.running, GetParam().running);
  EXPECT_EQ(
      console.Text(8, 18, 4),
      "(" + kit::ZeroPad(static_cast<int16_t>(GetParam().skill), 2) + ")");
}

// Every case starts at level 4. Seven presses of F5 reach 11 and the eighth wraps to 0, passing 12
// by; F8 reaches 12 from an odd level, and F5 leads from there to 0. F2 goes up one level and
// starts the chase, as from 10 to 11, but does nothing at 11, at 12 or during a chase.
INSTANTIATE_TEST_SUITE_P(
    Chase, SkillKeys,
    ::testing::Values(
        SkillCase{"f5_next", {F5}, 5, false},
        SkillCase{
            "f5_wraps_after_11", {F5, F5, F5, F5, F5, F5, F5, F5}, 0, false},
        SkillCase{"f5_during_chase", {F1, F5}, 4, true},
        SkillCase{"f5_from_12", {F5, F8, F5}, 0, false},
        SkillCase{"f8_even", {F8}, 4, false},
        SkillCase{"f8_odd", {F5, F8}, 12, false},
        SkillCase{"f8_during_chase", {F5, F1, F8}, 5, true},
        SkillCase{"f2_starts_next", {F2}, 5, true},
        SkillCase{"f2_during_chase", {F1, F2}, 4, true},
        SkillCase{"f2_at_10", {F5, F5, F5, F5, F5, F5, F2}, 11, true},
        SkillCase{"f2_at_11", {F5, F5, F5, F5, F5, F5, F5, F2}, 11, false},
        SkillCase{"f2_at_12", {F5, F8, F2}, 12, false}),
    CaseName());

// Every level chosen as a player chooses it (F5 from the start-up level 4,
// F8 from an odd one), a game started with F1 and one step taken: the kops
// the game starts with, as the panel counts them, the moves between
// reinforcements, and the petrol and coffee the step burns.
TEST_F(ChaseKeys, EachLevelStartsAsTheSkillTableSays) {
  const struct {
    uint16_t skill;
    int kops, spawnInterval, petrolUse, coffeeUse;
  } levels[] = {
      {0, 3, 280, 1, 3},  {1, 5, 260, 1, 3},  {2, 7, 240, 2, 4},
      {3, 9, 220, 2, 4},  {4, 11, 200, 2, 5}, {5, 13, 180, 3, 5},
      {6, 15, 160, 3, 6}, {7, 18, 140, 4, 6}, {8, 21, 120, 4, 7},
      {9, 24, 100, 4, 7}, {10, 28, 80, 5, 8}, {11, 32, 60, 5, 8},
      {12, 2, 3, 0, 0},
  };
  for (const auto& level : levels) {
    SCOPED_TRACE("skill " + std::to_string(level.skill));
    ResetState();
    kit::VirtualConsole fresh(kDescription, {12, 0, 0, 0});
    fresh.Type("n");
    if (level.skill == kKopSkill) {
      fresh.Key(F5).Key(F8);
    } else {
      // F5 runs round the levels 0 to 11, which is why 12 has its own branch. Adding 12 before the
      // remainder keeps the number of presses from going negative: level 3 takes (3 + 12 - 4) % 12
      // = 11 presses, and level 4 takes none.
      fresh.Key(F5, (level.skill + 12 - kStartSkill) % 12);
    }
    fresh.Key(F1);
    // One step: to the right, or down where a kop stands to the right (the
    // cell below (2, 1) is a wall, so never both).
    fresh.Key(Right).Key(Down);
    fresh.Run(RunProgram);
    EXPECT_EQ(state.skill, level.skill);
    // Either step, to (2, 1) or to (1, 2), makes a sum of 3. Without a step the fuel figures below
    // would mean nothing, so the test ends here.
    ASSERT_EQ(state.playerX + state.playerY, 3) << "no step was taken";
    std::string count = std::to_string(level.kops);
    // The panel shows the count right-aligned in two places, so a 3 has a blank before it.
    if (count.size() < 2) count.insert(0, " ");
    EXPECT_EQ(fresh.Text(16, 16, 2), count);
    EXPECT_EQ(state.kopCount, level.kops);
    EXPECT_EQ(state.spawnInterval, level.spawnInterval);
    EXPECT_EQ(state.petrol, kFullTank - level.petrolUse);
    EXPECT_EQ(state.coffee, kFullTank - level.coffeeUse);
  }
}

TEST_F(ChaseKeys, KopSkillGameHasTwoChasersNoItemsNoHousesAndBurnsNoFuel) {
  console.Type("n").Key(F5).Key(F8).Key(F1).Key(Right).Type("    ");
  RunWholeProgram();
  EXPECT_EQ(console.Text(8, 19, 12), "xxxxxxxxxxxx");
  EXPECT_TRUE(state.running);
  EXPECT_EQ(CountCells(cell::Matches, cell::Money) + CountCells(1031, 1035), 0);
  EXPECT_EQ(CountCells(cell::ZarvoEntrance, cell::PetrolEntrance), 0);
  EXPECT_EQ(CountCells(cell::ZarvoHouse, cell::PetrolStation), 0);
  EXPECT_EQ(state.petrol, 2220);
  EXPECT_EQ(state.coffee, 2220);
  // Two at the start, one more after every 4 counted moves: 5 moves so far.
  EXPECT_EQ(state.kopCount, 3);
  // The kop that joined later must hunt the player just as the first two do.
  for (int k = 1; k <= 3; ++k) EXPECT_EQ(Kop(k).targetCode, cell::PlayerMarker);
}

TEST_F(ChaseKeys, NeighbourCodesShowADashOutsideTheCity) {
  console.Type("n").Key(F3);
  RunWholeProgram();
  // The four codes stand for the cells above, right, below and left, each five places wide with a
  // blank after it. Before any game the player has no place in the city, so all four are dashes.
  EXPECT_EQ(console.Text(50, 1, 24), "    -     -     -     - ");

  ResetState();
  kit::VirtualConsole inGame(kDescription);
  inGame.Type("n").Key(F1).Key(F9).Type("y");
  inGame.Key(F3);
  inGame.Run(RunProgram);
  // Above and left of (1, 1) lies the frame. The other two codes depend on what the new game laid
  // out, so they are read from the grid and padded as the screen pads them.
  const auto shown = [](uint16_t value) {
    std::string text = std::to_string(value);
    return std::string(5 - text.size(), ' ') + text + " ";
  };
  EXPECT_EQ(inGame.Text(50, 1, 24),
            "    - " + shown(CellAt(2, 1)) + shown(CellAt(1, 2)) + "    - ");
}

TEST_F(ChaseKeys, NeighbourCodesInsideTheCity) {
  Run([&] {
    OpenCity();
    StartGame(false);
    ClearKops();
    MovePlayerMarker(5, 9);
    SetCityCell(5, 8, cell::Weed);
    SetCityCell(6, 9, cell::KopMarker);
    SetCityCell(4, 9, cell::KopEntrance);
    ShowNeighbourCodes();
  });
  // The cells above, right and left of (5, 9) show the codes set by hand; the 0 is the bare street
  // below at (5, 10).
  EXPECT_EQ(console.Text(50, 1, 24), "   33  1001     0    51 ");
}

}  // namespace
}  // namespace chase::testing
