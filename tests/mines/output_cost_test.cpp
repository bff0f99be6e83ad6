// What one key costs on a real terminal: the bytes the terminal renderer
// sends between two key waits.
#include <regex>

#include "mines_test_support.h"

namespace mines::testing {
namespace {

using kit::VirtualConsole;
namespace scan = kit::scan;

// The terminal writes that `key` adds after the script `before`: the two
// runs are alike up to the key, so the writes of the shorter one are a
// prefix of the longer one's.
std::vector<std::string> WritesOfKey(const Keys& before, const Keys& key) {
  VirtualConsole shorter(kDescription, kClock);
  shorter.RecordTerminalOutput();
  RunScript(shorter, before);
  const std::vector<std::string> prefix = shorter.TerminalWrites();

  VirtualConsole longer(kDescription, kClock);
  longer.RecordTerminalOutput();
  Keys keys = before;
  keys.Then(key);
  RunScript(longer, keys);
  const std::vector<std::string>& all = longer.TerminalWrites();
  EXPECT_GE(all.size(), prefix.size());
  EXPECT_TRUE(std::equal(prefix.begin(), prefix.end(), all.begin()));
  return {all.begin() + static_cast<std::ptrdiff_t>(prefix.size()), all.end()};
}

std::string Joined(const std::vector<std::string>& writes) {
  std::string bytes;
  for (const std::string& write : writes) bytes += write;
  return bytes;
}

// A game on the 14 by 14 board with the cursor moved to a numbered cell
// (in column 2 or further right) and a hidden cell found for a mark.
struct Position {
  Keys start;
  Keys toNumbered;
};

Position NumberedCellPosition() {
  Position position{Menus("1", "1").Key(scan::F1), Keys()};
  VirtualConsole console(kDescription, kClock);
  RunScript(console, position.start);
  for (int column = 2; column <= 14; ++column) {
    for (int row = 2; row <= 14; ++row) {
      const uint16_t code = CellCode(column, row);
      if (code >= 1 && code <= 8) {
        position.toNumbered.Key(scan::Right, column - 1).Key(scan::Down, row - 1);
        return position;
      }
    }
  }
  ADD_FAILURE() << "no numbered cell";
  return position;
}

const std::regex kCursorPosition("\x1b\\[[0-9]+;[0-9]+H");

TEST(OutputCost, CursorKeySendsOneCursorPosition) {
  const Keys start = Menus("1", "1").Key(scan::F1);
  for (uint8_t key : {scan::Right, scan::Down, scan::End, scan::PgDn}) {
    const std::vector<std::string> writes =
        WritesOfKey(start, Keys().Key(key));
    ASSERT_EQ(writes.size(), 1u) << int{key};
    EXPECT_TRUE(std::regex_match(writes[0], kCursorPosition)) << int{key};
    EXPECT_LT(writes[0].size(), 12u);
  }
}

TEST(OutputCost, RevealingANumberedCellSendsUnder24Bytes) {
  const Position position = NumberedCellPosition();
  Keys before = position.start;
  before.Then(position.toNumbered);
  const std::string bytes = Joined(WritesOfKey(before, Keys().Type(" ")));
  EXPECT_LT(bytes.size(), 24u) << bytes.size();
  EXPECT_NE(bytes.find_first_of("12345678"), std::string::npos);
}

TEST(OutputCost, MarkingACellSendsTheMarkAndTheNewCount) {
  const Keys start = Menus("1", "1").Key(scan::F1).Key(scan::Right);
  const std::string bytes = Joined(WritesOfKey(start, Keys().Type("/")));
  // The mark in green at (47, 18), one digit of the defuser count in blue at
  // (19, 22): 21 becomes 20, and the cursor back on the cell.
  EXPECT_EQ(bytes, "\x1b[32m/\x1b[22;19H\x1b[34m0\x1b[18;47H");
}

TEST(OutputCost, KeysThatChangeNothingSendNothing) {
  const Position position = NumberedCellPosition();
  Keys revealed = position.start;
  revealed.Then(position.toNumbered).Type(" ");
  const std::pair<const Keys*, Keys> cases[] = {
      {&position.start, Keys().Key(scan::Up)},
      {&position.start, Keys().Key(scan::Left)},
      {&position.start, Keys().Key(scan::Home)},
      {&position.start, Keys().Key(scan::PgUp)},
      {&position.start, Keys().Key(scan::F5)},
      {&position.start, Keys().Key(scan::F2)},
      {&position.start, Keys().Type("x")},
      {&revealed, Keys().Type(" ")},
      {&revealed, Keys().Type("/")},
  };
  for (const auto& [before, key] : cases) {
    EXPECT_TRUE(WritesOfKey(*before, key).empty());
  }
}

}  // namespace
}  // namespace mines::testing
