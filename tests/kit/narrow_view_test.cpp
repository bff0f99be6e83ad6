// The view of a window narrower than the screen: a framed field wider than
// the window scrolls sideways behind its sides, which stay at the view's
// edges with an arrow where the field goes on; a field that fits never
// scrolls sideways; the hint flows to the window's width; the viewport
// plays from 40 by 20, places clicks on the cell shown and gives the whole
// picture back at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>

#include "small_window_cells.h"
#include "viewport.h"
#include "window_view.h"

namespace kit {
namespace {

// A framed field of 60 columns (11 to 70) and 40 rows (3 to 42) shown from
// the window's first column, a counter row pinned on top and the status row
// at the bottom: in 40 columns, the 58 columns inside the frame scroll by
// 38 at a time.
SmallWindowLayout WideField(int = 40, int = 24) {
  SmallWindowLayout layout;
  layout.Pin({1, 5, 12, 1}, 1, 1);
  layout.Pin({1, 50, 80, 1}, 1, 1, true);
  layout.rowsAbove = 1;
  layout.rowsBelow = 1;
  layout.field = {11, 3, 60, 40};
  layout.fieldWindowColumn = 1;
  return layout;
}

// The frame's sides drawn down the field, and its inside row by row.
Screen FramedScreen() {
  Screen screen;
  screen.SetMode(50);
  for (int row = 3; row <= 42; ++row) {
    screen.MoveCursor(11, row);
    screen.Write(0xB3);
    screen.MoveCursor(70, row);
    screen.Write(0xB3);
  }
  return screen;
}

WindowView Opened(int windowColumns, Place focus) {
  WindowView view(WideField(), windowColumns, 24, {12, 3});
  view.Follow(focus);
  return view;
}

// A layout holds SmallWindowLayout::kMostPinned areas: Pin leaves out any
// more but counts them, and the check of a layout's places names them.
TEST(NarrowView, AreasPinnedPastWhatALayoutHoldsAreCountedAndReported) {
  SmallWindowLayout layout = WideField();
  EXPECT_EQ(small_window::Misplaced(layout, 80, 24), "");
  const int room = SmallWindowLayout::kMostPinned - layout.pinnedCount;
  for (int n = 0; n < room; ++n) layout.Pin({1, 6 + n, 12, 1}, 1, 1);
  EXPECT_EQ(layout.pinnedCount, SmallWindowLayout::kMostPinned);
  EXPECT_EQ(layout.pinsLeftOut, 0);
  layout.Pin({1, 30, 12, 1}, 1, 1);
  layout.Pin({1, 31, 12, 1}, 1, 1);
  EXPECT_EQ(layout.pinnedCount, SmallWindowLayout::kMostPinned);
  EXPECT_EQ(layout.pinsLeftOut, 2);
  EXPECT_NE(small_window::Misplaced(layout, 80, 24)
                .find("2 pinned areas left out, past the 16 a layout holds"),
            std::string::npos)
      << small_window::Misplaced(layout, 80, 24);
}

// Walking the focus along a row to the right and back: the view stays
// still until the focus is six columns from the edge of the columns that
// scroll, then moves a column a step; the frame's sides stay at the view's
// edges all the while, and the focus always shows.
TEST(NarrowView, ScrollsSidewaysOnlyWhenTheFocusNearsTheEdge) {
  WindowView view = Opened(40, {12, 20});
  ASSERT_TRUE(view.ScrollsSideways());
  EXPECT_TRUE(view.Scrolls());
  EXPECT_EQ(view.FieldLeft(), 12);
  auto shownColumn = [&](int windowColumn) {
    const std::optional<Place> place = view.ScreenPlace({windowColumn, 10});
    return place ? place->column : 0;
  };
  for (int column = 12; column <= 69; ++column) {
    view.Follow({column, 20});
    // The inside shows 38 columns, 2 to 39 of the window.
    const int expectedLeft = std::clamp(column - 38 + 1 + 6, 12, 32);
    EXPECT_EQ(view.FieldLeft(), expectedLeft) << column;
    const std::optional<Place> at = view.WindowPlace({column, 20});
    ASSERT_TRUE(at.has_value()) << column;
    EXPECT_GE(at->column, 2);
    EXPECT_LE(at->column, 39);
    EXPECT_EQ(shownColumn(1), 11) << "the left side";
    EXPECT_EQ(shownColumn(40), 70) << "the right side";
  }
  for (int column = 69; column >= 12; --column) {
    view.Follow({column, 20});
    EXPECT_EQ(view.FieldLeft(), std::clamp(std::min(32, column - 6), 12, 32))
        << column;
  }
  EXPECT_EQ(shownColumn(2), 12);
  EXPECT_EQ(shownColumn(41), 0) << "beyond the window";
}

// The sides carry an arrow in the middle of the field's rows where the
// field goes on that way, and the up and down arrows where they did.
TEST(NarrowView, MarksTheSidesWhereTheFieldGoesOn) {
  const Screen screen = FramedScreen();
  struct Case {
    int focusColumn;
    bool left, right;
  };
  for (const Case c :
       {Case{12, false, true}, Case{55, true, true}, Case{69, true, false}}) {
    const WindowView view = Opened(40, {c.focusColumn, 3});
    EXPECT_EQ(view.MoreLeft(), c.left) << c.focusColumn;
    EXPECT_EQ(view.MoreRight(), c.right) << c.focusColumn;
    // Rows 2 to 23 of the window show the field: the middle one is 12.
    EXPECT_EQ(view.At(screen, {1, 12}).character,
              c.left ? kMoreLeftGlyph : 0xB3);
    EXPECT_EQ(view.At(screen, {40, 12}).character,
              c.right ? kMoreRightGlyph : 0xB3);
    EXPECT_EQ(view.At(screen, {1, 11}).character, 0xB3);
    EXPECT_EQ(view.At(screen, {1, 23}).character, kMoreBelowGlyph);
    EXPECT_EQ(view.At(screen, {40, 23}).character, kMoreBelowGlyph);
  }
}

// A field no wider than the window's columns for it never scrolls
// sideways, wherever the focus goes, and stands from its window column.
TEST(NarrowView, AFieldThatFitsNeverScrollsSideways) {
  SmallWindowLayout layout = WideField();
  layout.field = {11, 3, 40, 40};
  for (const int windowColumns : {40, 41, 60}) {
    WindowView view(layout, windowColumns, 24, {30, 3});
    for (const int column : {11, 30, 50}) {
      view.Follow({column, 20});
      EXPECT_FALSE(view.ScrollsSideways());
      EXPECT_FALSE(view.MoreLeft() || view.MoreRight());
      EXPECT_EQ(view.WindowPlace({column, 20})->column, column - 10)
          << windowColumns;
    }
  }
}

// A flowing hint joins each paragraph's lines and breaks them between
// words at its width, a paragraph to a row of its own, covering its rows
// whole; the field shows again when the hint is taken away.
TEST(NarrowView, AFlowingHintTakesTheFewestRows) {
  Screen screen = FramedScreen();
  screen.SetHint(
      12, "hit f1 or esc 1\nfor new game\n\nhit f10 or esc 0\nto quit game");
  SmallWindowLayout layout = WideField();
  layout.hint = {1, 2, 20, true};
  const WindowView view(layout, 40, 24, {12, 3});
  // Window columns 1 to 22, trailing blanks cut.
  auto row = [&](int windowRow) {
    std::string text;
    for (int column = 1; column <= 22; ++column) {
      text += static_cast<char>(view.At(screen, {column, windowRow}).character);
    }
    return text.erase(text.find_last_not_of(' ') + 1);
  };
  EXPECT_EQ(row(2), "hit f1 or esc 1 for");
  EXPECT_EQ(row(3), "new game");
  EXPECT_EQ(row(4), "hit f10 or esc 0 to");
  EXPECT_EQ(row(5), "quit game");
  EXPECT_EQ(row(6), "\xB3");
  EXPECT_EQ(view.At(screen, {3, 3}).attr, 12);
  EXPECT_EQ(view.At(screen, {18, 3}).attr, 12) << "a blank of the hint's";
  screen.SetHint(12, "");
  EXPECT_EQ(row(3), "\xB3");

  // Counted from the bottom, the hint's last row stands there.
  screen.SetHint(
      12, "hit f1 or esc 1\nfor new game\n\nhit f10 or esc 0\nto quit game");
  layout.hint = {1, 2, 20, true, true};
  const WindowView above(layout, 40, 24, {12, 3});
  auto rowAbove = [&](int windowRow) {
    std::string text;
    for (int column = 1; column <= 20; ++column) {
      text +=
          static_cast<char>(above.At(screen, {column, windowRow}).character);
    }
    return text.erase(text.find_last_not_of(' ') + 1);
  };
  EXPECT_EQ(rowAbove(19), "\xB3");
  EXPECT_EQ(rowAbove(20), "hit f1 or esc 1 for");
  EXPECT_EQ(rowAbove(23), "quit game");
  EXPECT_EQ(rowAbove(24), "") << "the status row's";
}

// The viewport of a program with the wide field.
struct NarrowRig {
  NarrowRig() : viewport(Program()) {
    screen.SetMode(50);
    Resize({40, 24});
  }
  static ProgramDescription Program() {
    ProgramDescription description;
    description.smallWindowLayout = WideField;
    description.mouse = true;
    return description;
  }
  void Resize(WindowSize window) {
    viewport.Resize(window);
    viewport.Follow(screen);
  }
  void FocusOn(Place place) {
    screen.MoveCursor(place.column, place.row);
    viewport.Follow(screen);
  }
  std::optional<Place> ClickAt(Place window) const {
    const std::optional<MouseClick> placed = viewport.PlaceClick(
        {MouseClick::Button::Left, window.column, window.row});
    if (!placed) return std::nullopt;
    return Place{placed->column, placed->row};
  }
  Screen screen;
  Viewport viewport;
};

// Every window of 40 by 20 or more shows the picture; a window smaller in
// either way shows the notice.
TEST(NarrowView, PlaysFromFortyByTwenty) {
  NarrowRig rig;
  EXPECT_EQ(rig.viewport.Smallest(), (WindowSize{40, 20}));
  for (const auto& [window, notice] : {std::pair{WindowSize{40, 20}, false},
                                       {WindowSize{39, 20}, true},
                                       {WindowSize{40, 19}, true},
                                       {WindowSize{59, 24}, false},
                                       {WindowSize{200, 19}, true},
                                       {WindowSize{79, 60}, false}}) {
    rig.Resize(window);
    EXPECT_EQ(rig.viewport.ShowsNotice(), notice)
        << window.columns << "x" << window.rows;
  }
}

// A click lands on the cell the window shows under it, wherever the view
// has scrolled, and on nothing beyond the window.
TEST(NarrowView, ClicksLandOnTheCellShown) {
  NarrowRig rig;
  rig.FocusOn({60, 30});
  const WindowView& view = rig.viewport.View();
  ASSERT_GT(view.FieldLeft(), 12);
  ASSERT_GT(view.FieldTop(), 3);
  for (const Place window : {Place{1, 10}, Place{2, 2}, Place{20, 12},
                             Place{39, 23}, Place{40, 5}}) {
    EXPECT_EQ(rig.ClickAt(window), view.ScreenPlace(window));
    ASSERT_TRUE(rig.ClickAt(window).has_value());
  }
  EXPECT_EQ(rig.ClickAt({20, 12}),
            (Place{view.FieldLeft() + 18, view.FieldTop() + 10}));
  EXPECT_EQ(rig.ClickAt({41, 12}), std::nullopt);
}

// From a narrow window to one of 80 by 50, the whole picture shows at
// once, each cell at its own place; and back, the view opens on the focus.
TEST(NarrowView, TheWholePictureComesBackAtOnce) {
  NarrowRig rig;
  rig.FocusOn({60, 30});
  rig.Resize({80, 50});
  for (const Place place : {Place{1, 1}, Place{60, 30}, Place{80, 50}}) {
    EXPECT_EQ(rig.viewport.View().ScreenPlace(place), place);
  }
  EXPECT_FALSE(rig.viewport.View().ScrollsSideways());
  rig.Resize({40, 20});
  EXPECT_TRUE(rig.viewport.View().WindowPlace({60, 30}).has_value());
}

}  // namespace
}  // namespace kit
