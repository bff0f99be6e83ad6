// The presenter, judged by what a terminal makes of its bytes: the bytes go
// into a terminal emulator and its cells are compared with the model's,
// glyph, color and cursor.
#include "presenter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "case_names.h"
#include "cell_diff.h"
#include "glyphs.h"
#include "printable_bytes.h"
#include "screen.h"
#include "viewport.h"
#include "vterm_screen.h"

namespace {

using kit::Attr;
using kit::Presenter;
using kit::Screen;
using kit::TerminalTraits;
using kit::WindowSize;
using kit_test::CodePoint;
using kit_test::IsBlankGlyph;
using kit_test::PrintableBytes;
using kit_test::ShownCell;
using kit_test::VtermScreen;

constexpr WindowSize kFits{80, 50};
enum class Regime { Picture, Transcript };

// All differences between the model and the terminal: cells (the first few
// spelled out), the terminal's columns beyond the model's, and the cursor.
std::string PictureDiff(const Screen& screen, const VtermScreen& term,
                        bool blinkVisible, TerminalTraits traits = {},
                        Regime regime = Regime::Picture) {
  std::string diff;
  int differences = 0;
  for (int row = 1; row <= screen.Rows(); ++row) {
    for (int column = 1; column <= term.Columns(); ++column) {
      std::string problem;
      if (column > Screen::kColumns) {
        const char32_t glyph = term.At(column, row).glyph;
        if (!IsBlankGlyph(glyph)) {
          problem = "(" + std::to_string(column) + "," + std::to_string(row) +
                    ") beyond column 80 shows " + CodePoint(glyph) + "\n";
        }
      } else {
        problem = kit_test::CellDiff(
            screen.At(column, row), term.At(column, row), column, row,
            {traits, regime == Regime::Picture, blinkVisible});
      }
      if (problem.empty()) continue;
      if (++differences <= 12) diff += problem;
    }
  }
  if (differences > 12) {
    diff += "... " + std::to_string(differences) + " cells differ\n";
  }
  if (term.CursorColumn() != screen.CursorColumn() ||
      term.CursorRow() != screen.CursorRow()) {
    diff += "cursor at (" + std::to_string(term.CursorColumn()) + "," +
            std::to_string(term.CursorRow()) + "), the model's at (" +
            std::to_string(screen.CursorColumn()) + "," +
            std::to_string(screen.CursorRow()) + ")\n";
  }
  if (!diff.empty()) {
    diff = "the terminal differs from the model:\n" + diff;
    for (int row = 1; row <= std::min(screen.Rows(), 5); ++row) {
      diff += "terminal row " + std::to_string(row) + ": " + term.RowText(row) +
              "\n";
    }
  }
  return diff;
}

std::string SynchronizedUnbalanced(std::string_view update);

// A model, a viewport of it, a presenter and the terminal its bytes go to.
struct Rig {
  explicit Rig(TerminalTraits traits = {}, int columns = 80, int rows = 50)
      : presenter(traits), term(columns, rows) {}

  // One update; its bytes go to the terminal and are returned.
  std::string Update(bool blinkVisible = true, WindowSize window = kFits) {
    std::string out;
    viewport.Resize(window);
    viewport.Follow(screen);
    presenter.Update(screen, screen.TakeJournal(), blinkVisible, viewport, out);
    term.Feed(out);
    return out;
  }

  // Writes text at a place in a color; kStartupAttr keeps the color in
  // force, which is the start-up color until one is set.
  void Text(int column, int row, std::string_view text, Attr color) {
    screen.MoveCursor(column, row);
    if (color != kit::kStartupAttr) {
      screen.SetColor(static_cast<uint8_t>(color));
    }
    for (char c : text) screen.Write(static_cast<uint8_t>(c));
  }

  Screen screen;
  kit::Viewport viewport;
  Presenter presenter;
  VtermScreen term;
};

// The bytes the model holds: all but those that act instead of showing.
std::vector<uint8_t> ShowableBytes() {
  std::vector<uint8_t> bytes;
  for (int b = 0; b < 256; ++b) {
    if (b != 7 && b != 8 && b != 10 && b != 13) {
      bytes.push_back(static_cast<uint8_t>(b));
    }
  }
  return bytes;
}

struct TraitsCase {
  const char* name;
  TerminalTraits traits;
  friend std::ostream& operator<<(std::ostream& out, const TraitsCase& c) {
    return out << c.name;
  }
};

class EveryGlyphInEveryColor : public testing::TestWithParam<TraitsCase> {};

// Every showable byte in the start-up color and in each of the 16 colors:
// more pairs than one screen holds, so a second screen follows as an update
// of the first. Writing the bottom-right cell would scroll, so it stays
// blank.
TEST_P(EveryGlyphInEveryColor, ShowsAsTheModelSays) {
  struct Pair {
    uint8_t character;
    int color;  // -1 the start-up color
  };
  std::vector<Pair> pairs;
  for (int color = -1; color < 16; ++color) {
    for (uint8_t character : ShowableBytes()) {
      pairs.push_back({character, color});
    }
  }
  constexpr int kCells = Screen::kColumns * 50 - 1;
  Rig rig(GetParam().traits);
  for (size_t first = 0; first < pairs.size(); first += kCells) {
    rig.screen.SetMode(50);
    for (int i = 0; i < kCells; ++i) {
      const Pair& pair = pairs[(first + static_cast<size_t>(i)) % pairs.size()];
      if (pair.color >= 0) {
        rig.screen.SetColor(static_cast<uint8_t>(pair.color));
      }
      rig.screen.Write(pair.character);
    }
    rig.screen.MoveCursor(33, 17);
    rig.Update();
    EXPECT_EQ(PictureDiff(rig.screen, rig.term, true, GetParam().traits), "")
        << "screen from pair " << first;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Presenter, EveryGlyphInEveryColor,
    testing::Values(
        TraitsCase{"utf8", {true, false}},
        TraitsCase{"utf8BrightAsBold", {true, true}},
        TraitsCase{"utf8BackgroundUnknown",
                   {.background = kit::Background::Unknown}},
        TraitsCase{"asciiStandIns", {false, false}},
        TraitsCase{"lineDrawing", {.utf8 = true, .lineDrawing = true}},
        TraitsCase{"lineDrawingNarrow",
                   {.utf8 = true, .lineDrawing = true, .narrowGlyphs = true}},
        TraitsCase{"lineDrawingAscii", {.utf8 = false, .lineDrawing = true}},
        TraitsCase{"lineDrawingRepeats",
                   {.utf8 = true,
                    .lineDrawing = true,
                    .narrowGlyphs = true,
                    .repeats = true}},
        TraitsCase{"asciiRepeats", {.utf8 = false, .repeats = true}},
        TraitsCase{"narrowBlinking",
                   {.utf8 = true,
                    .lineDrawing = true,
                    .narrowGlyphs = true,
                    .blinks = true}}),
    kit_test::CaseName());

TEST(Presenter, AnUpdateSendsOnlyWhatChanged) {
  Rig rig;
  rig.screen.SetMode(50);
  for (int row = 1; row <= 50; row += 3) {
    rig.Text(1, row,
             "The quick brown fox jumps over the lazy dog, row " +
                 std::to_string(row),
             static_cast<Attr>(row % 16));
  }
  rig.Update();
  ASSERT_EQ(PictureDiff(rig.screen, rig.term, true), "");

  EXPECT_EQ(PrintableBytes(rig.Update()), "")
      << "nothing changed, nothing sent";

  rig.Text(5, 4, "Q", 12);
  rig.Text(70, 40, "zz", 9);
  rig.Text(80, 49, "!", 15);
  rig.Text(5, 1, "q", 1);  // the same glyph in the same color as before
  rig.screen.MoveCursor(20, 30);
  const std::string update = rig.Update();
  EXPECT_EQ(PictureDiff(rig.screen, rig.term, true), "");
  // Three runs, each placed and colored, and the cursor placed.
  EXPECT_LE(update.size(), 3 * (8 + 5) + 4 + 8u) << PrintableBytes(update);

  rig.screen.MoveCursor(2, 2);
  const std::string move = rig.Update();
  EXPECT_EQ(PictureDiff(rig.screen, rig.term, true), "");
  EXPECT_LE(move.size(), 8u) << PrintableBytes(move);
}

// The cheapest move to the next change: a row down and far along is a line
// feed and the column (6 bytes), not the row and the column (8).
TEST(Presenter, ARowDownAndFarAlongIsALineFeedAndTheColumn) {
  Rig rig;
  rig.screen.SetMode(50);
  rig.Update();
  rig.Text(5, 19, "a", 14);
  rig.Text(60, 20, "b", 14);
  rig.screen.MoveCursor(61, 20);
  const std::string update = rig.Update();
  EXPECT_EQ(PictureDiff(rig.screen, rig.term, true), "");
  EXPECT_NE(update.find("a\n\x1b[60Gb"), std::string::npos)
      << PrintableBytes(update);
}

TEST(Presenter, TheCursorFollowsTheModelAfterEveryUpdate) {
  struct Step {
    const char* what;
    int column, row;  // where to write, or move to when text is empty
    const char* text;
  };
  const Step steps[] = {
      {"moved", 40, 25, ""},
      {"wrote a word", 10, 3, "word"},
      {"wrote the last column", 80, 10, "x"},
      {"wrote across the end of a row", 78, 20, "wrap"},
      {"moved to the bottom-right cell", 80, 50, ""},
      {"moved home", 1, 1, ""},
      {"wrote on the bottom row", 1, 50, "end"},
  };
  Rig rig;
  rig.screen.SetMode(50);
  rig.Update();
  for (const Step& step : steps) {
    rig.Text(step.column, step.row, step.text, 14);
    rig.Update();
    EXPECT_EQ(PictureDiff(rig.screen, rig.term, true), "") << step.what;
  }
}

// With a focus named (pelmindo's player), the terminal's cursor stands on
// it whatever was drawn last, and a draw elsewhere moves nothing there;
// while a typed answer is read it stands at the cursor.
TEST(Presenter, TheCursorStandsOnTheFocusExceptAtAnAnswer) {
  Rig rig;
  rig.screen.SetMode(50);
  rig.Update();
  rig.Text(30, 20, "t", 15);
  rig.screen.SetFocus(30, 20);
  rig.Text(60, 40, "k", 4);
  rig.Update();
  EXPECT_EQ(rig.term.CursorColumn(), 30);
  EXPECT_EQ(rig.term.CursorRow(), 20);
  rig.screen.MoveCursor(16, 18);
  EXPECT_EQ(rig.Update(), "") << "only the model's cursor moved";
  rig.Text(1, 50, ">> are you sure? (y/n): ", 15);
  rig.screen.SetAnswering(true);
  rig.Update();
  EXPECT_EQ(rig.term.CursorColumn(), 25);
  EXPECT_EQ(rig.term.CursorRow(), 50);
  rig.screen.SetAnswering(false);
  rig.Update();
  EXPECT_EQ(rig.term.CursorColumn(), 30);
  EXPECT_EQ(rig.term.CursorRow(), 20);
}

TEST(Presenter, ScrollingThe50RowScreen) {
  Rig rig;
  rig.screen.SetMode(50);
  for (int row = 1; row <= 50; ++row) {
    rig.Text(1 + row % 7, row, "row " + std::to_string(row),
             static_cast<Attr>(row % 16));
  }
  rig.Update();
  ASSERT_EQ(PictureDiff(rig.screen, rig.term, true), "");
  // A line feed on the bottom row, then writing the bottom-right cell.
  rig.screen.MoveCursor(10, 50);
  rig.screen.SetColor(4);
  rig.screen.Write('\n');
  rig.Update();
  EXPECT_EQ(PictureDiff(rig.screen, rig.term, true), "") << "after a line feed";
  EXPECT_EQ(rig.term.RowText(1), "  row 2");
  rig.Text(80, 50, "x", 4);
  rig.Update();
  EXPECT_EQ(PictureDiff(rig.screen, rig.term, true), "")
      << "after the bottom-right cell";
  EXPECT_EQ(rig.term.RowText(1), "   row 3");
  EXPECT_EQ(rig.term.RowText(49), std::string(79, ' ') + "x");
}

TEST(Presenter, BlinkPhasesSendOnlyTheBlinkingCells) {
  Rig rig;
  rig.screen.SetMode(50);
  rig.Text(1, 1, "steady text", 7);
  rig.Text(10, 5, "*", 0x8C);    // blinking light red
  rig.Text(40, 30, "**", 0x9E);  // blinking yellow
  rig.Text(80, 50 - 1, "!", 0xF1);
  rig.Text(20, 20, " ", 0x8C);  // a blinking blank shows nothing either way
  rig.Text(60, 45, "steady", 0x0E);
  rig.screen.MoveCursor(3, 3);
  rig.Update(true);
  ASSERT_EQ(PictureDiff(rig.screen, rig.term, true), "");
  const std::vector<std::pair<int, int>> blinking = {
      {10, 5}, {40, 30}, {41, 30}, {80, 49}};

  for (bool visible : {false, true, false, true}) {
    rig.term.ForgetTouched();
    const std::string update = rig.Update(visible);
    EXPECT_EQ(PictureDiff(rig.screen, rig.term, visible), "")
        << (visible ? "on phase" : "off phase");
    for (int row = 1; row <= 50; ++row) {
      for (int column = 1; column <= 80; ++column) {
        const bool expected =
            std::find(blinking.begin(), blinking.end(),
                      std::make_pair(column, row)) != blinking.end();
        EXPECT_EQ(rig.term.Touched(column, row), expected)
            << "(" << column << "," << row << ") in the "
            << (visible ? "on" : "off") << " phase: " << PrintableBytes(update);
      }
    }
    // Three runs and the cursor put back.
    EXPECT_LE(update.size(), 3 * (8 + 6 + 2) + 8u) << PrintableBytes(update);
  }
  rig.term.ForgetTouched();
  EXPECT_EQ(PrintableBytes(rig.Update(true)), "") << "the same phase again";
}

// Where the terminal blinks by itself, blinking cells are sent once as
// blinking text, and the blink's phases send nothing at all.
TEST(Presenter, ATerminalThatBlinksGetsNoPhases) {
  const TerminalTraits traits{.utf8 = true, .blinks = true};
  Rig rig(traits);
  rig.screen.SetMode(50);
  rig.Text(1, 1, "steady", 7);
  rig.Text(10, 5, "**", 0x8C);
  rig.Text(12, 5, "*", 0x0C);  // the same glyph and color, steady
  rig.Update(true);
  ASSERT_EQ(PictureDiff(rig.screen, rig.term, true, traits), "");
  for (bool visible : {false, true, false}) {
    EXPECT_EQ(PrintableBytes(rig.Update(visible)), "")
        << (visible ? "on phase" : "off phase");
    EXPECT_EQ(PictureDiff(rig.screen, rig.term, visible, traits), "");
  }
  // A cell that stops blinking is sent again, steady.
  rig.Text(10, 5, "*", 0x0C);
  EXPECT_NE(rig.Update(false), "");
  EXPECT_EQ(PictureDiff(rig.screen, rig.term, false, traits), "");
}

// Where the terminal repeats a glyph, a run of one glyph in one color goes
// as the glyph and a count, box lines in the line-drawing set too; cells
// that already show as wanted are sent again only inside a run.
TEST(Presenter, ARunOfOneGlyphGoesAsARepeat) {
  const TerminalTraits traits{
      .utf8 = true, .lineDrawing = true, .narrowGlyphs = true, .repeats = true};
  Rig rig(traits);
  rig.screen.SetMode(50);
  rig.Update();
  rig.Text(1, 10, std::string(30, '\xF0'), 1);  // 30 hidden cells
  rig.Text(1, 11, std::string(40, '\xC4'), 7);  // a box line
  rig.Text(60, 11, "ab", 7);
  rig.screen.MoveCursor(1, 1);
  const std::string first = rig.Update();
  EXPECT_EQ(PictureDiff(rig.screen, rig.term, true, traits), "");
  EXPECT_NE(first.find("\xE2\x89\xA1\x1b[29b"), std::string::npos)
      << PrintableBytes(first);
  EXPECT_NE(first.find("q\x1b[39b"), std::string::npos)
      << PrintableBytes(first);
  EXPECT_LE(first.size(), 60u) << PrintableBytes(first);

  // The run's middle already shows; its ends change.
  rig.Text(1, 10, "\xF0", 4);
  rig.Text(30, 10, "\xF0", 4);
  rig.Text(15, 10, "\xF0", 1);
  rig.screen.MoveCursor(1, 1);
  rig.Update();
  rig.Text(1, 10, "\xF0", 1);
  rig.Text(30, 10, "\xF0", 1);
  rig.screen.MoveCursor(1, 1);
  const std::string ends = rig.Update();
  EXPECT_EQ(PictureDiff(rig.screen, rig.term, true, traits), "");
  EXPECT_NE(ends.find("\x1b[29b"), std::string::npos) << PrintableBytes(ends);

  // Two of a glyph cost less than a repeat.
  rig.Text(5, 20, "xx", 7);
  rig.screen.MoveCursor(1, 1);
  const std::string two = rig.Update();
  EXPECT_EQ(two.find("\x1b[b"), std::string::npos) << PrintableBytes(two);
  EXPECT_EQ(PictureDiff(rig.screen, rig.term, true, traits), "");
}

// A background told after the picture was painted: only the cells in a
// color whose ink differs for it are sent again, and a background that
// keeps every ink sends nothing.
TEST(Presenter, ALateBackgroundRepaintsOnlyTheColorsItChanges) {
  TerminalTraits traits{};
  traits.background = kit::Background::Unknown;
  Rig rig(traits);
  rig.screen.SetMode(50);
  for (int color = 0; color < 16; ++color) {
    rig.Text(1, 1 + color, "color " + std::to_string(color),
             static_cast<Attr>(color));
  }
  rig.screen.MoveCursor(1, 30);
  rig.Update();
  std::vector<int> changed;
  for (int color = 0; color < 16; ++color) {
    if (kit::InkFor(color, kit::Background::Unknown, traits.colors) !=
        kit::InkFor(color, kit::Background::Dark, traits.colors)) {
      changed.push_back(color);
    }
  }
  ASSERT_FALSE(changed.empty());
  ASSERT_LT(changed.size(), 16u);

  rig.presenter.SetBackground(kit::Background::Dark);
  rig.term.ForgetTouched();
  const std::string update = rig.Update();
  traits.background = kit::Background::Dark;
  EXPECT_EQ(PictureDiff(rig.screen, rig.term, true, traits), "");
  for (int color = 0; color < 16; ++color) {
    const bool resent =
        std::find(changed.begin(), changed.end(), color) != changed.end();
    EXPECT_EQ(rig.term.Touched(1, 1 + color), resent)
        << "color " << color << ": " << PrintableBytes(update);
  }
  rig.presenter.SetBackground(kit::Background::Dark);
  EXPECT_EQ(PrintableBytes(rig.Update()), "");
}

// A large update goes out fenced as one synchronized update, so that a
// terminal that knows the fence shows it whole; a small one needs no fence.
TEST(Presenter, AWholePictureIsFencedAndOneCellIsNot) {
  Rig rig;
  rig.screen.SetMode(50);
  for (int row = 1; row <= 50; ++row) {
    rig.Text(1, row, "a row of text that fills most of the picture's width",
             static_cast<Attr>(row % 16));
  }
  rig.Update();
  rig.presenter.Forget();
  const std::string whole = rig.Update();
  EXPECT_TRUE(whole.starts_with("\x1b[?2026h")) << PrintableBytes(whole);
  EXPECT_TRUE(whole.ends_with("\x1b[?2026l")) << PrintableBytes(whole);
  EXPECT_EQ(SynchronizedUnbalanced(whole), "");

  rig.Text(5, 5, "Q", 12);
  const std::string one = rig.Update();
  EXPECT_NE(one, "");
  EXPECT_EQ(one.find("\x1b[?2026"), std::string::npos) << PrintableBytes(one);
  EXPECT_EQ(PictureDiff(rig.screen, rig.term, true), "");
}

// The cursor goes from one place to another by the fewest bytes: line
// feeds, backspaces, a carriage return, the blanks between resent, or a
// counted or absolute move; relative moves only where its column is
// certain.
struct MoveCase {
  const char* name;
  int fromColumn, fromRow;
  // A glyph written at the start place first (0: none), so that the move
  // starts from the cell after it, which a terminal may have placed one
  // column further where it drew the glyph two wide.
  uint8_t glyph;
  bool narrowGlyphs;
  int toColumn, toRow;
  const char* bytes;
  friend std::ostream& operator<<(std::ostream& out, const MoveCase& c) {
    return out << c.name;
  }
};

class CheapMoves : public testing::TestWithParam<MoveCase> {};

TEST_P(CheapMoves, TakeTheFewestBytes) {
  const MoveCase& c = GetParam();
  Rig rig(TerminalTraits{.utf8 = true, .narrowGlyphs = c.narrowGlyphs});
  rig.screen.SetMode(50);
  rig.Update();
  rig.screen.MoveCursor(c.fromColumn, c.fromRow);
  rig.Update();
  std::string glyph;
  if (c.glyph != 0) {
    rig.screen.Write(c.glyph);
    glyph = kit::GlyphUtf8(c.glyph);
  }
  rig.screen.MoveCursor(c.toColumn, c.toRow);
  EXPECT_EQ(PrintableBytes(rig.Update()), PrintableBytes(glyph + c.bytes));
  EXPECT_EQ(PictureDiff(rig.screen, rig.term, true), "");
}

INSTANTIATE_TEST_SUITE_P(
    Presenter, CheapMoves,
    testing::Values(
        MoveCase{"rightOverOneBlank", 10, 5, 0, false, 11, 5, " "},
        MoveCase{"rightOverThreeBlanks", 10, 5, 0, false, 13, 5, "   "},
        MoveCase{"rightByFour", 10, 5, 0, false, 14, 5, "\x1b[4C"},
        MoveCase{"leftByOne", 10, 5, 0, false, 9, 5, "\b"},
        MoveCase{"leftByThree", 10, 5, 0, false, 7, 5, "\b\b\b"},
        MoveCase{"leftByFour", 20, 5, 0, false, 16, 5, "\x1b[4D"},
        MoveCase{"toTheRowsStart", 10, 5, 0, false, 1, 5, "\r"},
        MoveCase{"downByOne", 10, 5, 0, false, 10, 6, "\n"},
        MoveCase{"downByThree", 10, 5, 0, false, 10, 8, "\n\n\n"},
        MoveCase{"downByFour", 10, 5, 0, false, 10, 9, "\x1b[4B"},
        MoveCase{"upByOne", 10, 5, 0, false, 10, 4, "\x1b[A"},
        MoveCase{"upByTwo", 10, 5, 0, false, 10, 3, "\x1b[2A"},
        MoveCase{"toTheNextRowsStart", 10, 5, 0, false, 1, 6, "\n\r"},
        MoveCase{"farOnTheSameRow", 10, 5, 0, false, 70, 5, "\x1b[70G"},
        MoveCase{"farAway", 10, 5, 0, false, 70, 40, "\x1b[40;70H"},
        MoveCase{"afterAGlyphOfUnknownWidth", 10, 5, 0x01, false, 13, 5,
                 "\x1b[13G"},
        MoveCase{"afterAGlyphOfUnknownWidthDown", 10, 5, 0x01, false, 2, 6,
                 "\n\r\x1b[C"},
        MoveCase{"afterAGlyphTrustedNarrow", 10, 5, 0x01, true, 13, 5, "  "},
        MoveCase{"afterAGlyphTrustedNarrowDown", 10, 5, 0x01, true, 11, 6,
                 "\n"}),
    kit_test::CaseName());

TEST(Presenter, ASmallWindowShowsTheSizeNoticeUntilThePictureFits) {
  Rig rig;
  rig.screen.SetMode(50);
  rig.Text(5, 5, "the picture", 10);
  rig.Text(1, 50, "bottom row", 12);
  rig.Update();
  ASSERT_EQ(PictureDiff(rig.screen, rig.term, true), "");

  // The window shrinks, or grows in one direction only: each time the
  // notice in the window as it now is names both sizes and the way out.
  const WindowSize sizes[] = {{80, 24}, {40, 15}, {79, 60}, {100, 49}};
  for (const WindowSize window : sizes) {
    rig.term.Resize(window.columns, window.rows);
    rig.Update(true, window);
    std::string notice;
    for (int row = 1; row <= window.rows; ++row) {
      notice += rig.term.RowText(row) + "\n";
    }
    const std::string now =
        std::to_string(window.columns) + " by " + std::to_string(window.rows);
    EXPECT_NE(notice.find("80 by 50"), std::string::npos) << notice;
    EXPECT_NE(notice.find(now), std::string::npos) << notice;
    EXPECT_NE(notice.find("Ctrl-C"), std::string::npos) << notice;
    EXPECT_EQ(notice.find("picture"), std::string::npos) << notice;
    EXPECT_EQ(notice.find("bottom row"), std::string::npos) << notice;
    EXPECT_EQ(PrintableBytes(rig.Update(false, window)), "")
        << "the same size again: the notice stands";
    // The program goes on drawing while the notice shows.
    rig.Text(5, 6 + window.rows % 7, "drawn meanwhile", 11);
  }

  rig.term.Resize(120, 60);
  rig.Update(true, {120, 60});
  EXPECT_EQ(PictureDiff(rig.screen, rig.term, true), "")
      << "the picture is back in a window larger than it";
  EXPECT_EQ(PrintableBytes(rig.Update(true, {120, 60})), "");
}

TEST(Presenter, ForgetRepaintsEverything) {
  Rig rig;
  rig.screen.SetMode(50);
  rig.Text(30, 30, "the whole picture", kit::kStartupAttr);
  rig.Text(1, 1, "kept", 9);
  rig.Text(50, 2, "comes back", 2);
  rig.screen.MoveCursor(7, 7);
  rig.Update();
  ASSERT_EQ(PictureDiff(rig.screen, rig.term, true), "");
  // What a suspended program's terminal may look like on its return: other
  // text, another color in force, the cursor elsewhere.
  rig.term.Feed("\x1b[2J\x1b[31;5m\x1b[12;12Hsomething else\x1b[40;3H");
  rig.presenter.Forget();
  rig.Update();
  EXPECT_EQ(PictureDiff(rig.screen, rig.term, true), "");
}

// Text in the start-up color goes out as it is: a program that only writes
// plain lines (an error message, say) sends no sequence at all, before or
// after, and only colors it changed are put back.
TEST(Presenter, PlainTextInTheStartupColorSendsNoSequence) {
  kit::Screen screen;
  const kit::Viewport viewport;
  Presenter presenter;
  for (char c : std::string_view("error: invalid commandline.\r\n")) {
    screen.Write(static_cast<uint8_t>(c));
  }
  std::string out;
  presenter.Update(screen, screen.TakeJournal(), true, viewport, out);
  presenter.ResetRendition(out);
  EXPECT_EQ(out, "error: invalid commandline.\r\n");

  screen.SetColor(7);
  screen.Write('x');
  out.clear();
  presenter.Update(screen, screen.TakeJournal(), true, viewport, out);
  presenter.ResetRendition(out);
  EXPECT_EQ(out, "\x1b[37mx\x1b[0m");
}

// Where the background is not known, the transcript's white and light grey
// are the terminal's own foreground, white bold, and black is hidden until
// another color shows it again; the way out resets all of it.
TEST(Presenter, UnknownBackgroundTakesTheTerminalsOwnColors) {
  kit::Screen screen;
  const kit::Viewport viewport;
  Presenter presenter({.background = kit::Background::Unknown});
  for (const auto& [color, text] :
       {std::pair{15, "w"}, {7, "g"}, {0, "k"}, {14, "y"}, {15, "W"}}) {
    screen.SetColor(static_cast<uint8_t>(color));
    for (char c : std::string_view(text)) screen.Write(static_cast<uint8_t>(c));
  }
  std::string out;
  presenter.Update(screen, screen.TakeJournal(), true, viewport, out);
  presenter.ResetRendition(out);
  EXPECT_EQ(out,
            "[0;1mw[0mg[0;8mk[0;93my[0;1mW"
            "[0m");
}

// The 25-row regime writes into the terminal's own screen, as a stream: a
// terminal wider than 80 columns shows where the kit breaks the lines.
TEST(Presenter, TheTranscriptBreaksLinesAfterColumn80) {
  Rig rig({}, 100, 25);
  auto write = [&rig](std::string_view text) {
    for (char c : text) rig.screen.Write(static_cast<uint8_t>(c));
  };
  write("First line\r\nSecond line\r\n");
  rig.screen.SetColor(14);
  write(std::string(80, 'a') + std::string(20, 'b'));
  rig.screen.SetColor(0x84);  // blinking red: the terminal blinks it here
  write("\r\n\r\nblink");
  rig.screen.SetColor(7);
  write(" and \x01\x1b\x7f\x9b glyphs\r\n");
  rig.Update();
  EXPECT_EQ(PictureDiff(rig.screen, rig.term, true, {}, Regime::Transcript),
            "");
  EXPECT_EQ(rig.term.RowText(3), std::string(80, 'a'));
  EXPECT_EQ(rig.term.RowText(4), std::string(20, 'b'));

  // Backspace, a cursor move and clearing to the end of a row.
  write("typo\b\bpe");
  rig.screen.MoveCursor(6, 1);
  rig.screen.ClearToEndOfRow();
  write("!");
  rig.screen.MoveCursor(1, 9);
  rig.Update();
  EXPECT_EQ(PictureDiff(rig.screen, rig.term, true, {}, Regime::Transcript),
            "");
  EXPECT_EQ(rig.term.RowText(1), "First!");
  EXPECT_EQ(rig.term.RowText(7), "type");
}

TEST(Presenter, TheTranscriptScrollsIntoTheTerminalsScrollback) {
  for (int columns : {80, 100}) {
    Rig rig({}, columns, 25);
    for (int line = 1; line <= 30; ++line) {
      const std::string text = "line " + std::to_string(line);
      rig.screen.SetColor(static_cast<uint8_t>(line % 16));
      for (char c : text) rig.screen.Write(static_cast<uint8_t>(c));
      if (line < 30) {
        rig.screen.Write('\r');
        rig.screen.Write('\n');
      }
      if (line % 7 == 0) rig.Update();
    }
    // The last line fills the row: the wrap scrolls once more.
    rig.screen.MoveCursor(1, 25);
    for (int i = 0; i < 80; ++i) rig.screen.Write('=');
    rig.Update();
    EXPECT_EQ(PictureDiff(rig.screen, rig.term, true, {}, Regime::Transcript),
              "")
        << columns << " columns";
    const std::vector<std::string> expected = {"line 1", "line 2", "line 3",
                                               "line 4", "line 5", "line 6"};
    EXPECT_EQ(rig.term.Scrollback(), expected) << columns << " columns";
    EXPECT_EQ(rig.term.RowText(24), std::string(80, '='));
  }
}

// The switch to 50 rows sends what the transcript still owes, then keeps
// the picture on the alternate screen; back at 25 rows the transcript is
// there again as it was.
TEST(Presenter, ThePictureLeavesTheTranscriptAlone) {
  Rig rig({}, 80, 50);
  for (char c : std::string_view("before the game\r\nlast words")) {
    rig.screen.Write(static_cast<uint8_t>(c));
  }
  rig.Update();
  for (char c : std::string_view(", and more")) {
    rig.screen.Write(static_cast<uint8_t>(c));
  }
  rig.screen.SetMode(50);
  rig.Text(10, 40, "board", 13);
  rig.Update();
  EXPECT_TRUE(rig.term.OnAlternateScreen());
  EXPECT_EQ(PictureDiff(rig.screen, rig.term, true), "");

  rig.screen.SetMode(25);
  rig.Update();
  EXPECT_FALSE(rig.term.OnAlternateScreen());
  EXPECT_EQ(rig.term.RowText(1), "before the game");
  EXPECT_EQ(rig.term.RowText(2), "last words, and more");
  EXPECT_EQ(rig.term.RowText(40), "");
}

TEST(Presenter, EachBeepRingsTheBellOnce) {
  Rig rig;
  rig.screen.Write('a');
  rig.screen.Write(7);
  rig.screen.Write(7);
  std::string out = rig.Update();
  EXPECT_EQ(std::count(out.begin(), out.end(), '\a'), 2) << PrintableBytes(out);
  rig.screen.SetMode(50);
  rig.screen.Write(7);
  out = rig.Update();
  EXPECT_EQ(std::count(out.begin(), out.end(), '\a'), 1) << PrintableBytes(out);
  out = rig.Update();
  EXPECT_EQ(std::count(out.begin(), out.end(), '\a'), 0) << PrintableBytes(out);
}

// Reads the presenter's bytes as a terminal's parser would, and reports the
// first thing that is not plain text or one of the sequences the kit sends.
std::string FirstRawByte(std::string_view out, bool utf8) {
  auto at = [&out](size_t i) {
    return "at byte " + std::to_string(i) + " of " +
           std::to_string(out.size()) + ": " +
           PrintableBytes(out.substr(i > 16 ? i - 16 : 0, 48));
  };
  for (size_t i = 0; i < out.size();) {
    const auto byte = static_cast<unsigned char>(out[i]);
    if (byte == 0x1B) {
      // The second character set made the line-drawing set or ASCII.
      if (out.substr(i, 3) == "\x1b)0" || out.substr(i, 3) == "\x1b)B") {
        i += 3;
        continue;
      }
      if (i + 1 >= out.size() || out[i + 1] != '[') {
        return "ESC not CSI " + at(i);
      }
      size_t j = i + 2;
      std::string parameters;
      while (j < out.size() && out[j] >= 0x30 && out[j] <= 0x3F) {
        parameters += out[j++];
      }
      if (j < out.size() && out[j] >= 0x20 && out[j] <= 0x2F) {
        // The one sequence with an intermediate: the cursor's shape.
        if (out.substr(i, j + 2 - i) == "\x1b[2 q" ||
            out.substr(i, j + 2 - i) == "\x1b[0 q") {
          i = j + 2;
          continue;
        }
        return "an intermediate byte " + at(j);
      }
      if (j >= out.size()) return "an unfinished sequence " + at(i);
      const char final = out[j];
      const bool numbers =
          parameters.find_first_not_of("0123456789;") == std::string::npos;
      bool known = false;
      switch (final) {
        case 'h':
        case 'l':
          known = parameters == "?1049" || parameters == "?7" ||
                  parameters == "?25" || parameters == "?2026";
          break;
        case 'm':
        case 'H': known = numbers; break;
        case 'J': known = parameters == "2"; break;
        case 'K': known = parameters.empty(); break;
        case 'A':
        case 'B':
        case 'C':
        case 'D':
          // A move by one cell leaves its count out.
          known = parameters.empty() || (numbers && parameters != "0");
          break;
        case 'G':
          known = !parameters.empty() && numbers && parameters != "0";
          break;
        case 'b':
          // A repeat of the glyph before, once when the count is left out.
          known = numbers && parameters != "0";
          break;
        default: break;
      }
      if (!known) return "an unknown sequence " + at(i);
      i = j + 1;
    } else if (byte < 0x20) {
      // SO and SI shift to the line-drawing set and back.
      if (byte != '\r' && byte != '\n' && byte != '\b' && byte != '\a' &&
          byte != 0x0E && byte != 0x0F) {
        return "a control byte " + at(i);
      }
      ++i;
    } else if (byte == 0x7F) {
      return "DEL " + at(i);
    } else if (byte < 0x80) {
      ++i;
    } else {
      if (!utf8) return "a byte above ASCII " + at(i);
      // One whole UTF-8 character, and no C1 control.
      const int length = byte >= 0xF0   ? 4
                         : byte >= 0xE0 ? 3
                         : byte >= 0xC2 ? 2
                                        : 0;
      if (length == 0 || i + static_cast<size_t>(length) > out.size()) {
        return "broken UTF-8 " + at(i);
      }
      char32_t c = byte & (0x7F >> length);
      for (int k = 1; k < length; ++k) {
        const auto next =
            static_cast<unsigned char>(out[i + static_cast<size_t>(k)]);
        if ((next & 0xC0) != 0x80) return "broken UTF-8 " + at(i);
        c = (c << 6) | (next & 0x3F);
      }
      if (c < 0xA0) return "a C1 control " + at(i);
      i += static_cast<size_t>(length);
    }
  }
  return "";
}

// A terminal that knows synchronized output shows nothing between its
// begin and end marks, so every update that begins one must end it.
std::string SynchronizedUnbalanced(std::string_view update) {
  constexpr std::string_view kBegin = "\x1b[?2026h", kEnd = "\x1b[?2026l";
  bool open = false;
  for (size_t i = 0; i < update.size(); ++i) {
    if (update.substr(i, kBegin.size()) == kBegin) {
      if (open) return "begun twice";
      open = true;
    } else if (update.substr(i, kEnd.size()) == kEnd) {
      if (!open) return "ended without a beginning";
      open = false;
    }
  }
  return open ? "begun and never ended" : "";
}

// Arbitrary bytes in arbitrary colors, cursor moves and clears, in both
// regimes, with blink phases, small windows and forgotten pictures: every
// byte sent is text or a sequence the kit means, and at the end the
// terminal shows the model.
TEST(Presenter, NothingRawReachesTheTerminal) {
  for (const TerminalTraits traits :
       {TerminalTraits{true, false}, TerminalTraits{false, false},
        TerminalTraits{true, true},
        TerminalTraits{.utf8 = true, .lineDrawing = true, .narrowGlyphs = true},
        TerminalTraits{.utf8 = false, .lineDrawing = true, .blinks = true},
        TerminalTraits{.utf8 = true,
        .lineDrawing = true,
        .narrowGlyphs = true,
        .repeats = true}}) {
    for (const int rows : {25, 50}) {
      std::mt19937 random(7u + static_cast<unsigned>(rows));
      Rig rig(traits, 80, rows);
      rig.screen.SetMode(rows);
      std::string all;
      bool blinkVisible = true;
      WindowSize window = kFits;
      for (int round = 0; round < 200; ++round) {
        // Every other round plain text in two colors, so that runs of
        // narrow glyphs with short gaps come up as well as arbitrary bytes.
        const bool plain = round % 2 == 1;
        for (int i = 0; i < 60; ++i) {
          const uint32_t roll = random();
          if (plain) {
            if (roll % 11 == 0) {
              rig.screen.MoveCursor(1 + static_cast<int>(roll >> 8) % 80,
                                    1 + static_cast<int>(roll >> 16) % rows);
            } else if (roll % 7 == 0) {
              rig.screen.SetColor((roll & 0x100) != 0 ? 7 : 14);
            } else {
              rig.screen.Write(
                  static_cast<uint8_t>(" ab  xy"[(roll >> 8) % 7]));
            }
          } else if (roll % 97 == 0) {
            rig.screen.MoveCursor(1 + static_cast<int>(roll >> 8) % 80,
                                  1 + static_cast<int>(roll >> 16) % rows);
          } else if (roll % 89 == 0) {
            rig.screen.ClearToEndOfRow();
          } else if (roll % 13 == 0) {
            rig.screen.SetColor(static_cast<uint8_t>(roll >> 8));
          } else {
            rig.screen.Write(static_cast<uint8_t>(roll >> 8));
          }
        }
        const uint32_t roll = random();
        if (roll % 5 == 0) blinkVisible = !blinkVisible;
        if (rows == 50 && roll % 11 == 0) {
          window = {60 + static_cast<int>(roll >> 8) % 30,
                    30 + static_cast<int>(roll >> 16) % 30};
        }
        if (roll % 17 == 0) rig.presenter.Forget();
        const std::string update = rig.Update(blinkVisible, window);
        EXPECT_EQ(SynchronizedUnbalanced(update), "")
            << "round " << round << ": " << PrintableBytes(update);
        all += update;
        if (window.columns >= 80 && window.rows >= 50) {
          ASSERT_EQ(
              PictureDiff(rig.screen, rig.term, blinkVisible, traits,
                          rows == 25 ? Regime::Transcript : Regime::Picture),
              "")
              << "round " << round << ", utf8 " << traits.utf8
              << ", bright as bold " << traits.brightAsBold;
        }
      }
      all += rig.Update(blinkVisible, kFits);
      const std::string regime = rows == 25 ? "transcript" : "picture";
      EXPECT_EQ(FirstRawByte(all, traits.utf8), "")
          << regime << ", utf8 " << traits.utf8;
      EXPECT_EQ(PictureDiff(rig.screen, rig.term, blinkVisible, traits,
                            rows == 25 ? Regime::Transcript : Regime::Picture),
                "")
          << regime << ", utf8 " << traits.utf8 << ", bright as bold "
          << traits.brightAsBold;
    }
  }
}

}  // namespace
