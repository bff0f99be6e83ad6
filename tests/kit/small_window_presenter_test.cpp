// The presenter in a window smaller than 80 by 50, judged by what a
// terminal makes of its bytes: the terminal must show the composed picture
// (pinned rows, the field scrolled to the focus, the marks) after every
// update, whether the view moved by one row, by many, or the window changed
// size.
#include <gtest/gtest.h>

#include <string>

#include "cell_diff.h"
#include "escape_sequences.h"
#include "glyphs.h"
#include "presenter.h"
#include "tall_field.h"
#include "viewport.h"
#include "vterm_screen.h"
#include "window_view.h"

namespace kit {
namespace {

using kit_test::VtermScreen;

using kit_test::TallField;

ProgramDescription TallFieldProgram() {
  ProgramDescription description;
  description.smallWindowLayout = kit_test::TallFieldLayout;
  return description;
}

void Text(Screen& screen, int column, int row, std::string_view text,
          uint8_t color) {
  screen.MoveCursor(column, row);
  screen.SetColor(color);
  for (char c : text) screen.Write(static_cast<uint8_t>(c));
}

// Every field row different, in colors that change from row to row, and
// text beside the field that a small window does not show.
void DrawScreen(Screen& screen) {
  screen.SetMode(50);
  for (int row = 3; row <= 42; ++row) {
    const uint8_t color = static_cast<uint8_t>(1 + row % 15);
    Text(screen, 30, row, "\xB3", 9);
    Text(screen, 31 + row % 9, row, "row " + std::to_string(row), color);
    Text(screen, 50, row, "\xB3", 9);
    Text(screen, 60, row, "beside", 3);
  }
  Text(screen, 1, 5, "bombs:  12", 14);
  Text(screen, 1, 50, "the status row", 15);
}

// The differences between what the terminal shows and the composed
// picture, cell by cell and the cursor; empty when they agree.
std::string Differences(const Screen& screen, const WindowView& view,
                        const VtermScreen& term, Place cursor) {
  std::string diff;
  for (int row = 1; row <= term.Rows(); ++row) {
    for (int column = 1; column <= 80; ++column) {
      const std::string problem = kit_test::CellDiff(
          view.At(screen, {column, row}), term.At(column, row), column, row);
      if (diff.size() < 600) diff += problem;
    }
  }
  if (term.CursorColumn() != cursor.column || term.CursorRow() != cursor.row) {
    diff += "cursor at (" + std::to_string(term.CursorColumn()) + "," +
            std::to_string(term.CursorRow()) + ")\n";
  }
  return diff;
}

struct Rig {
  Rig() : viewport(TallFieldProgram()), term(80, 24) { DrawScreen(screen); }
  // The cursor (the focus) to a field row, then one update to the terminal.
  std::string MoveTo(int row, WindowSize window = {80, 24}) {
    screen.MoveCursor(40, row);
    return Update(window);
  }
  // One update in a window of this size to the terminal.
  std::string Update(WindowSize window) {
    std::string out;
    viewport.Resize(window);
    viewport.Follow(screen);
    presenter.Update(screen, screen.TakeJournal(), true, viewport, out);
    term.Feed(out);
    return out;
  }
  Screen screen;
  kit::Viewport viewport;
  Presenter presenter;
  VtermScreen term;
};

// The view the terminal must show: the first one at the field's top, then
// following the focus.
struct Expected {
  WindowView view{TallField(24), 24, 3};
  std::string Check(const Rig& rig) {
    view.Follow({40, rig.screen.CursorRow()});
    return Differences(rig.screen, view, rig.term,
                       *view.WindowPlace({40, rig.screen.CursorRow()}));
  }
};

TEST(SmallWindowPresenter, ScrollsTheFieldInsideItsRowsAndSendsOnlyNewRows) {
  Rig rig;
  Expected expected;
  rig.MoveTo(4);
  ASSERT_EQ(expected.Check(rig), "");
  EXPECT_EQ(rig.term.RowText(24), "the status row");
  EXPECT_EQ(rig.term.RowText(1), "bombs:  12");

  struct Step {
    int row;       // where the focus goes
    int scrolled;  // rows the view moves, down the field when positive
  };
  const Step steps[] = {
      {21, 0},    // inside the margin: nothing moves
      {22, 1},    // one row down
      {32, 10},   // ten rows down
      {42, 7},    // to the bottom edge of the field
      {37, 0},    // back up, inside the margin
      {23, -1},   // one row up
      {13, -10},  // ten rows up
      {3, -7},    // to the top edge
  };
  for (const Step& step : steps) {
    const int before = expected.view.FieldTop();
    const std::string bytes = rig.MoveTo(step.row);
    EXPECT_EQ(expected.Check(rig), "") << "focus on row " << step.row;
    EXPECT_EQ(expected.view.FieldTop() - before, step.scrolled);
    const std::string scroll =
        esc::ScrollRegion(2, 23) +
        (step.scrolled > 0 ? esc::ScrollUp(step.scrolled)
                           : esc::ScrollDown(-step.scrolled)) +
        std::string(esc::kWholeWindowScrolls);
    if (step.scrolled == 0) {
      EXPECT_EQ(bytes.find(esc::kWholeWindowScrolls), std::string::npos)
          << "row " << step.row;
    } else {
      EXPECT_NE(bytes.find(scroll), std::string::npos) << "row " << step.row;
      // The rows that came into view, a mark, the cursor: far less than
      // the 22 rows of the view.
      EXPECT_LT(bytes.size(),
                60u + 70u * static_cast<size_t>(std::abs(step.scrolled)))
          << "row " << step.row;
    }
  }
  // The marks where the field goes on: at the top, only below.
  EXPECT_EQ(rig.term.At(30, 23).glyph, U'\u2193');
  EXPECT_EQ(rig.term.At(30, 2).glyph, U'\u2502');
}

// From the full window to a small one and back: each time the picture the
// window calls for, at once.
TEST(SmallWindowPresenter, FollowsTheWindowFrom50To24RowsAndBack) {
  Rig rig;
  rig.term.Resize(80, 50);
  rig.MoveTo(30, {80, 50});
  const WindowView whole;
  EXPECT_EQ(Differences(rig.screen, whole, rig.term, {40, 30}), "");

  rig.term.Resize(80, 24);
  rig.presenter.Forget();
  rig.MoveTo(30);
  WindowView small(TallField(24), 24, 3);
  small.Follow({40, 30});
  EXPECT_EQ(
      Differences(rig.screen, small, rig.term, *small.WindowPlace({40, 30})),
      "");
  EXPECT_EQ(rig.term.RowText(24), "the status row");

  rig.term.Resize(80, 50);
  rig.presenter.Forget();
  rig.MoveTo(30, {80, 50});
  EXPECT_EQ(Differences(rig.screen, whole, rig.term, {40, 30}), "");
  EXPECT_EQ(rig.term.RowText(50), "the status row");
}

// A window made smaller while the focus stands outside the field (the
// program asks a question on the status row) opens its view where the
// focus last stood in the field.
TEST(SmallWindowPresenter, ASmallerWindowOpensWhereTheFocusLastWasInTheField) {
  Rig rig;
  rig.term.Resize(80, 50);
  rig.MoveTo(40, {80, 50});
  rig.screen.MoveCursor(15, 50);
  rig.Update({80, 50});
  rig.term.Resize(80, 24);
  rig.presenter.Forget();
  rig.Update({80, 24});
  WindowView view(TallField(24), 24, 3);
  view.Follow({40, 40});
  EXPECT_EQ(Differences(rig.screen, view, rig.term, {15, 24}), "");
  EXPECT_TRUE(view.WindowPlace({40, 40}).has_value());
}

// A window of 40 columns on a terminal of 80: the picture's view is sent
// into the window's columns and nothing past them (Differences finds any
// cell written there), the field scrolling
// sideways behind its sides as the focus walks along a row; each step
// sends no more than the cells that changed, a few bytes a cell and a
// move to each run of them.
TEST(SmallWindowPresenter, ANarrowWindowGetsOnlyItsColumns) {
  Rig rig;
  WindowView expected(TallField(24), 40, 24, {31, 3});
  rig.screen.MoveCursor(31, 20);
  rig.Update({40, 24});
  for (int column = 31; column <= 49; ++column) {
    rig.screen.MoveCursor(column, 20);
    const std::string bytes = rig.Update({40, 24});
    const int before = expected.FieldLeft();
    expected.Follow({column, 20});
    EXPECT_EQ(Differences(rig.screen, expected, rig.term,
                          *expected.WindowPlace({column, 20})),
              "")
        << "focus on column " << column;
    // A step that scrolls changes at most the 9 columns that scroll in
    // each of the 22 rows of the view.
    if (expected.FieldLeft() != before) {
      EXPECT_LT(bytes.size(), 22u * (7u + 9u * 4u)) << column;
    }
  }
  EXPECT_TRUE(expected.MoreLeft());
}

// Below 40 by 20 the notice names the least size and the full one.
TEST(SmallWindowPresenter, BelowTheLeastSizeTheNoticeNamesBothSizes) {
  Rig rig;
  rig.term.Resize(80, 19);
  rig.MoveTo(4, {80, 19});
  std::string notice;
  for (int row = 1; row <= 19; ++row) notice += rig.term.RowText(row) + "\n";
  EXPECT_NE(notice.find("at least 40 by 20"), std::string::npos) << notice;
  EXPECT_NE(notice.find("80 by 50"), std::string::npos) << notice;
  EXPECT_NE(notice.find("80 by 19 now"), std::string::npos) << notice;
  EXPECT_EQ(notice.find("status"), std::string::npos) << notice;
}

// A window smaller than the notice itself: what the presenter sends stays
// inside it, shown here on a larger terminal where anything outside would
// stand out.
TEST(SmallWindowPresenter, TheNoticeNeverWritesOutsideATinyWindow) {
  struct Case {
    WindowSize window;
    int lines;  // the notice's lines in it
  };
  for (const auto& [window, lines] : {Case{{10, 5}, 5}, Case{{40, 3}, 3},
                                      Case{{1, 1}, 1}, Case{{39, 23}, 7}}) {
    Rig rig;
    rig.term.Resize(80, 50);
    rig.MoveTo(4, window);
    int shown = 0;
    for (int row = 1; row <= 50; ++row) {
      const std::string text = rig.term.RowText(row);
      if (row > window.rows) {
        EXPECT_EQ(text, "") << window.columns << "x" << window.rows;
      } else {
        EXPECT_LE(text.size(), static_cast<size_t>(window.columns)) << text;
        shown += text.empty() ? 0 : 1;
      }
    }
    EXPECT_EQ(shown, lines);
  }
}

}  // namespace
}  // namespace kit
