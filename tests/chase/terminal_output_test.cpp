// What a step costs on a real terminal: only the pieces that moved are
// sent, and the panel only when one of its values changed.
#include <cstdio>

#include "chase_test_support.h"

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

// The screen places where the bytes put the cursor.
std::vector<std::pair<int, int>> CursorPlaces(const std::string& bytes) {
  std::vector<std::pair<int, int>> places;
  for (size_t at = bytes.find("\x1b["); at != std::string::npos;
       at = bytes.find("\x1b[", at + 1)) {
    int row = 0;
    int column = 0;
    char final = 0;
    if (std::sscanf(bytes.c_str() + at + 2, "%d;%d%c", &row, &column, &final) ==
            3 &&
        final == 'H') {
      places.push_back({column, row});
    }
  }
  return places;
}

// Plays the start-up, F1 and the keys on the terminal renderer; returns
// the pieces at the end and the bytes sent for the last key.
std::pair<Pieces, std::string> Play(const std::vector<uint8_t>& keys) {
  ResetState();
  kit::VirtualConsole console(kDescription, {12, 0, 0, 0});
  console.Type("n").Key(kit::scan::F1);
  for (size_t i = 0; i < keys.size(); ++i) {
    if (i + 1 == keys.size()) console.Mark();
    console.Key(keys[i]);
  }
  console.RecordTerminalOutput();
  console.Run(RunProgram);
  std::string lastKey;
  for (const std::string& write : console.TerminalWritesSinceMark()) {
    lastKey += write;
  }
  return {PiecesNow(), lastKey};
}

TEST(ChaseOutput, AStepSendsTheMovedPiecesAndLeavesThePanelAlone) {
  const std::vector<uint8_t> keys = {kit::scan::Right, kit::scan::Right,
                                     kit::scan::Right};
  for (size_t n = 1; n <= keys.size(); ++n) {
    const Pieces before =
        Play({keys.begin(), keys.begin() + static_cast<long>(n - 1)}).first;
    const auto [after, step] =
        Play({keys.begin(), keys.begin() + static_cast<long>(n)});
    const int moved = MovedPieces(before, after);
    ASSERT_GT(moved, 0);
    EXPECT_LE(step.size(), 20u * static_cast<size_t>(moved) + 20)
        << moved << " pieces moved";
    for (auto [column, row] : CursorPlaces(step)) {
      EXPECT_TRUE(column >= 23 && column <= 80 && row >= 4 && row <= 44)
          << "step " << n << " wrote outside the city at " << column << ","
          << row;
    }
  }
}

TEST(ChaseOutput, AKeyThatChangesNothingSendsAtMostACursorMove) {
  EXPECT_LE(Play({kit::scan::F5}).second.size(), 10u);
}

}  // namespace
}  // namespace chase::testing
