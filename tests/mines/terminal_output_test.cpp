// What one key costs on a real terminal: the bytes the terminal renderer
// sends between two key waits, and what they do on a terminal emulator, so
// the test holds however the renderer moves the cursor.
#include <string>
#include <vector>

#include "glyphs.h"
#include "mines_test_support.h"
#include "terminal_replay.h"
#include "vterm_screen.h"

namespace mines::testing {
namespace {

using kit::VirtualConsole;
namespace scan = kit::scan;

// The terminal writes that `key` adds after the script `before`.
std::vector<std::string> WritesOfKey(const KeyScript& before,
                                     const KeyScript& key) {
  VirtualConsole console(kDescription, kClock);
  console.RecordTerminalOutput();
  RunScript(console, KeyScript(before).Mark().Then(key));
  return console.TerminalWritesSinceMark();
}

std::string Joined(const std::vector<std::string>& writes) {
  std::string bytes;
  for (const std::string& write : writes) bytes += write;
  return bytes;
}

struct Glyph {
  int column, row;
  std::string text;  // UTF-8
  bool operator==(const Glyph&) const = default;
};

// What `key` after the script `before` does on a terminal: the cells it
// draws or erases with what they show then, and where the cursor ends.
struct Trace {
  std::vector<Glyph> glyphs;
  int column = 0, row = 0;
};

Trace TraceOfKey(const KeyScript& before, const KeyScript& key) {
  VirtualConsole console(kDescription, kClock);
  console.RecordTerminalOutput();
  RunScript(console, KeyScript(before).Mark().Then(key));
  kit_test::VtermScreen term(80, 50);
  kit_test::ReplayAroundMark(console, term);
  Trace trace{{}, term.CursorColumn(), term.CursorRow()};
  for (int row = 1; row <= 50; ++row) {
    for (int column = 1; column <= 80; ++column) {
      if (!term.Touched(column, row)) continue;
      const char32_t glyph = term.At(column, row).glyph;
      trace.glyphs.push_back(
          {column, row, glyph == 0 ? std::string(" ") : kit::Utf8(glyph)});
    }
  }
  return trace;
}

// The start of every test: the 14 by 14 board in the dark scheme (hidden
// blue, digits and marks green, text blue), a game started, the cursor
// on (46, 18).
KeyScript Started() { return Menus("1", "1").Key(scan::F1); }

TEST(OutputCost, CursorKeySendsOnlyAMoveOfUnder12Bytes) {
  struct Move {
    uint8_t key{};
    int column, row;
  };
  for (const Move move : {Move{scan::Right, 47, 18}, Move{scan::Down, 46, 19},
                          Move{scan::End, 59, 18}, Move{scan::PgDn, 46, 31}}) {
    const std::vector<std::string> writes =
        WritesOfKey(Started(), KeyScript().Key(move.key));
    ASSERT_EQ(writes.size(), 1u) << int{move.key};
    EXPECT_LT(writes[0].size(), 12u) << int{move.key};
    const Trace trace = TraceOfKey(Started(), KeyScript().Key(move.key));
    EXPECT_TRUE(trace.glyphs.empty()) << int{move.key};
    EXPECT_EQ(trace.column, move.column) << int{move.key};
    EXPECT_EQ(trace.row, move.row) << int{move.key};
  }
}

// The cursor taken to the first numbered cell from column 2 on.
struct NumberedCell {
  KeyScript path;
  int column = 0, row = 0;  // on the screen
  std::string digit;
};

NumberedCell FindNumberedCell() {
  VirtualConsole console(kDescription, kClock);
  RunScript(console, Started());
  NumberedCell cell;
  for (int column = 2; column <= 14; ++column) {
    for (int row = 2; row <= 14; ++row) {
      const uint16_t code = CellCode(column, row);
      if (code >= 1 && code <= 8) {
        cell.path.Key(scan::Right, column - 1).Key(scan::Down, row - 1);
        cell.column = 45 + column;
        cell.row = 17 + row;
        cell.digit = std::string(1, static_cast<char>('0' + code));
        return cell;
      }
    }
  }
  ADD_FAILURE() << "no numbered cell";
  return cell;
}

TEST(OutputCost, RevealingANumberedCellSendsUnder24Bytes) {
  const NumberedCell cell = FindNumberedCell();
  KeyScript before = Started();
  before.Then(cell.path);
  const std::string bytes = Joined(WritesOfKey(before, KeyScript().Type(" ")));
  EXPECT_LT(bytes.size(), 24u);
  const Trace trace = TraceOfKey(before, KeyScript().Type(" "));
  EXPECT_EQ(trace.glyphs,
            (std::vector<Glyph>{{cell.column, cell.row, cell.digit}}));
  EXPECT_EQ(trace.column, cell.column);
  EXPECT_EQ(trace.row, cell.row);
}

// A mark changes the defuser counter too, so a mark sends three things:
// the mark in its color (6 bytes), one digit of the counter with a move
// there and its color, and the move back to the cursor cell. The moves
// between row 18 and row 22 take at least 8 bytes each way, so the whole
// cannot come under 24 bytes; the mark itself does.
TEST(OutputCost, MarkingSendsTheMarkAndTheCounterDigit) {
  KeyScript before = Started();
  before.Key(scan::Right);
  const std::string bytes = Joined(WritesOfKey(before, KeyScript().Type("/")));
  const Trace trace = TraceOfKey(before, KeyScript().Type("/"));
  // 21 defusers become 20: only the last digit changes.
  EXPECT_EQ(trace.glyphs, (std::vector<Glyph>{{47, 18, "/"}, {19, 22, "0"}}));
  EXPECT_EQ(trace.column, 47);
  EXPECT_EQ(trace.row, 18);
  EXPECT_LE(bytes.size(), 28u);
  const size_t markEnd = bytes.find('/') + 1;
  EXPECT_LE(markEnd, 6u);
}

TEST(OutputCost, KeysThatChangeNothingSendNothing) {
  const NumberedCell cell = FindNumberedCell();
  KeyScript revealed = Started();
  revealed.Then(cell.path).Type(" ");
  const KeyScript started = Started();
  const std::pair<const KeyScript*, KeyScript> cases[] = {
      {&started, KeyScript().Key(scan::Up)},
      {&started, KeyScript().Key(scan::Left)},
      {&started, KeyScript().Key(scan::Home)},
      {&started, KeyScript().Key(scan::PgUp)},
      {&started, KeyScript().Key(scan::F5)},
      {&started, KeyScript().Key(scan::F2)},
      {&started, KeyScript().Type("x")},
      {&revealed, KeyScript().Type(" ")},
      {&revealed, KeyScript().Type("/")},
  };
  for (const auto& [before, key] : cases) {
    EXPECT_TRUE(WritesOfKey(*before, key).empty());
  }
}

}  // namespace
}  // namespace mines::testing
