// What a step costs on a real terminal: only the pieces that moved are
// sent, and the panel only when one of its values changed.
#include <string>
#include <utility>
#include <vector>

#include "chase_test_support.h"
#include "terminal_replay.h"
#include "vterm_screen.h"

namespace chase::testing {
namespace {

struct Pieces {
  std::vector<Coordinate> kops;
  Coordinate player;
};

Pieces PiecesNow() {
  Pieces pieces{{}, {state.playerX, state.playerY}};
  for (int k = 1; k <= state.kopCount; ++k)
    pieces.kops.push_back({Kop(k).x, Kop(k).y});
  return pieces;
}

int MovedPieces(const Pieces& before, const Pieces& after) {
  int moved = before.player == after.player ? 0 : 1;
  for (size_t k = 0; k < after.kops.size(); ++k) {
    if (k >= before.kops.size() || !(before.kops[k] == after.kops[k])) ++moved;
  }
  return moved;
}

// The start-up, F1 and the keys played on the terminal renderer.
struct Played {
  Pieces pieces;        // at the end
  std::string lastKey;  // the bytes sent for the last key
  // The cells of a terminal that the last key drew or erased.
  std::vector<std::pair<int, int>> drawn;
};

Played Play(const std::vector<uint8_t>& keys) {
  ResetState();
  kit::VirtualConsole console(kDescription, {12, 0, 0, 0});
  console.Type("n").Key(kit::scan::F1);
  for (size_t i = 0; i < keys.size(); ++i) {
    if (i + 1 == keys.size()) console.Mark();
    console.Key(keys[i]);
  }
  console.RecordTerminalOutput();
  console.Run(RunProgram);
  Played played{PiecesNow(), {}, {}};
  for (const std::string& write : console.TerminalWritesSinceMark()) {
    played.lastKey += write;
  }
  kit_test::VtermScreen term(80, 50);
  kit_test::ReplayAroundMark(console, term);
  for (int row = 1; row <= 50; ++row) {
    for (int column = 1; column <= 80; ++column) {
      if (term.Touched(column, row)) played.drawn.push_back({column, row});
    }
  }
  return played;
}

TEST(ChaseOutput, AStepSendsTheMovedPiecesAndLeavesThePanelAlone) {
  const std::vector<uint8_t> keys = {kit::scan::Right, kit::scan::Right,
                                     kit::scan::Right};
  for (size_t n = 1; n <= keys.size(); ++n) {
    const Pieces before =
        Play({keys.begin(), keys.begin() + static_cast<long>(n - 1)}).pieces;
    const Played step =
        Play({keys.begin(), keys.begin() + static_cast<long>(n)});
    const int moved = MovedPieces(before, step.pieces);
    ASSERT_GT(moved, 0);
    ASSERT_FALSE(step.drawn.empty());
    EXPECT_LE(step.lastKey.size(), 20u * static_cast<size_t>(moved) + 20)
        << moved << " pieces moved";
    for (auto [column, row] : step.drawn) {
      EXPECT_TRUE(column >= 23 && column <= 80 && row >= 4 && row <= 44)
          << "step " << n << " wrote outside the city at " << column << ","
          << row;
    }
  }
}

TEST(ChaseOutput, AKeyThatChangesNothingSendsAtMostACursorMove) {
  const Played played = Play({kit::scan::F5});
  EXPECT_LE(played.lastKey.size(), 10u);
  EXPECT_TRUE(played.drawn.empty());
}

}  // namespace
}  // namespace chase::testing
