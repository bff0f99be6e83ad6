// What one key costs on a real terminal: the bytes the terminal renderer
// sends between two key waits, followed through a small model of the
// terminal's cursor, so the test holds however the renderer moves it.
#include <cctype>
#include <cstdlib>
#include <string>
#include <vector>

#include "mines_test_support.h"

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

// What the bytes do on a terminal whose cursor starts at (column, row):
// where the glyphs land and where the cursor ends. Colours are passed
// over; any other control sequence makes the trace unknown.
struct Trace {
  int column = 0, row = 0;
  std::vector<Glyph> glyphs;
  bool known = true;
};

Trace Follow(const std::string& bytes, int column, int row) {
  Trace trace{column, row, {}, true};
  for (size_t i = 0; i < bytes.size();) {
    const unsigned char byte = static_cast<unsigned char>(bytes[i]);
    if (byte == 0x1b && i + 1 < bytes.size() && bytes[i + 1] == '[') {
      size_t end = i + 2;
      while (end < bytes.size() &&
             (std::isdigit(static_cast<unsigned char>(bytes[end])) ||
              bytes[end] == ';')) {
        ++end;
      }
      if (end == bytes.size()) return {0, 0, {}, false};
      const std::string parameters = bytes.substr(i + 2, end - i - 2);
      const size_t separator = parameters.find(';');
      const int first = parameters.empty() ? 1 : std::atoi(parameters.c_str());
      const int n = first == 0 ? 1 : first;
      switch (bytes[end]) {
        case 'A': trace.row -= n; break;
        case 'B': trace.row += n; break;
        case 'C': trace.column += n; break;
        case 'D': trace.column -= n; break;
        case 'G': trace.column = n; break;
        case 'H':
          trace.row = n;
          trace.column = separator == std::string::npos
                             ? 1
                             : std::atoi(parameters.c_str() + separator + 1);
          break;
        case 'm': break;
        default: return {0, 0, {}, false};
      }
      i = end + 1;
    } else if (byte == '\b') {
      --trace.column;
      ++i;
    } else if (byte == '\n') {
      ++trace.row;
      ++i;
    } else if (byte == '\r') {
      trace.column = 1;
      ++i;
    } else if (byte < 0x20 || byte == 0x7f) {
      return {0, 0, {}, false};
    } else {
      const size_t length = byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
      trace.glyphs.push_back({trace.column, trace.row, bytes.substr(i, length)});
      ++trace.column;
      i += length;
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
    const Trace trace = Follow(writes[0], 46, 18);
    EXPECT_TRUE(trace.known) << int{move.key};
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
  const Trace trace = Follow(bytes, cell.column, cell.row);
  EXPECT_TRUE(trace.known);
  EXPECT_EQ(trace.glyphs, (std::vector<Glyph>{{cell.column, cell.row, cell.digit}}));
  EXPECT_EQ(trace.column, cell.column);
  EXPECT_EQ(trace.row, cell.row);
}

// A mark changes the defuser counter too, so a mark sends three things:
// the mark in its colour (6 bytes), one digit of the counter with a move
// there and its colour, and the move back to the cursor cell. The moves
// between row 18 and row 22 take at least 8 bytes each way, so the whole
// cannot come under 24 bytes; the mark itself does.
TEST(OutputCost, MarkingSendsTheMarkAndTheCounterDigit) {
  KeyScript before = Started();
  before.Key(scan::Right);
  const std::string bytes = Joined(WritesOfKey(before, KeyScript().Type("/")));
  const Trace trace = Follow(bytes, 47, 18);
  EXPECT_TRUE(trace.known);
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
      {&started, KeyScript().Key(scan::Up)},   {&started, KeyScript().Key(scan::Left)},
      {&started, KeyScript().Key(scan::Home)}, {&started, KeyScript().Key(scan::PgUp)},
      {&started, KeyScript().Key(scan::F5)},   {&started, KeyScript().Key(scan::F2)},
      {&started, KeyScript().Type("x")},       {&revealed, KeyScript().Type(" ")},
      {&revealed, KeyScript().Type("/")},
  };
  for (const auto& [before, key] : cases) {
    EXPECT_TRUE(WritesOfKey(*before, key).empty());
  }
}

}  // namespace
}  // namespace mines::testing
