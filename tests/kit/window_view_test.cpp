// The view of a small window: how the field follows the focus, and the
// marks where the field goes on out of view.
#include "window_view.h"

#include <gtest/gtest.h>

#include <vector>

namespace kit {
namespace {

// A field of rows 3 to 42 in columns 30 to 50, one pinned row on top and the
// status row at the bottom: 22 rows of view in a window of 24.
SmallWindowLayout TallField() {
  SmallWindowLayout layout;
  layout.pinned[0] = {{1, 5, 10, 1}, 1, 1};
  layout.pinned[1] = {{1, 50, 80, 1}, 1, 1, true};
  layout.pinnedCount = 2;
  layout.rowsAbove = 1;
  layout.rowsBelow = 1;
  layout.field = {30, 3, 21, 40};
  return layout;
}

// Walking the focus down the field one row at a time and back up: the view
// stays still until the focus is three rows from its edge, then moves one
// row per step; at the field's ends the focus may come closer.
TEST(WindowView, MovesOnlyWhenTheFocusNearsTheEdge) {
  WindowView view(TallField(), 24, 3);
  std::vector<int> tops;
  for (int row = 3; row <= 42; ++row) {
    view.Follow({40, row});
    tops.push_back(view.FieldTop());
    const int windowRow = view.WindowPlace({40, row})->row;
    EXPECT_TRUE(windowRow >= 2 + 3 || view.FieldTop() == 3) << row;
    EXPECT_TRUE(windowRow <= 23 - 3 || view.FieldTop() == 21) << row;
  }
  // Rows 3 to 21 need no scroll (21 is the fourth row from the view's
  // bottom), from row 22 on each step scrolls one, up to the field's end.
  for (int n = 0; n <= 18; ++n) EXPECT_EQ(tops[static_cast<size_t>(n)], 3);
  for (int n = 19; n < 37; ++n) {
    EXPECT_EQ(tops[static_cast<size_t>(n)], n - 15);
  }
  for (int n = 37; n < 40; ++n) EXPECT_EQ(tops[static_cast<size_t>(n)], 21);
  // Back up: nothing moves until the focus is near the top.
  view.Follow({40, 28});
  EXPECT_EQ(view.FieldTop(), 21);
  view.Follow({40, 24});
  EXPECT_EQ(view.FieldTop(), 21);
  view.Follow({40, 23});
  EXPECT_EQ(view.FieldTop(), 20);
}

TEST(WindowView, IgnoresAFocusOutsideTheField) {
  WindowView view(TallField(), 24, 10);
  view.Follow({1, 50});   // the status row
  view.Follow({60, 42});  // beside the field
  EXPECT_EQ(view.FieldTop(), 10);
}

TEST(WindowView, MarksTheFieldWhereItGoesOnOutOfView) {
  Screen screen;
  screen.SetMode(50);
  for (int row = 3; row <= 42; ++row) {
    screen.MoveCursor(30, row);
    screen.SetColor(4);
    screen.Write(0xB3);
    screen.MoveCursor(50, row);
    screen.Write(0xB3);
  }
  struct Case {
    int fieldTop;
    bool above, below;
  };
  for (const Case c :
       {Case{3, false, true}, Case{10, true, true}, Case{21, true, false}}) {
    const WindowView view(TallField(), 24, c.fieldTop);
    EXPECT_EQ(view.MoreAbove(), c.above);
    EXPECT_EQ(view.MoreBelow(), c.below);
    for (int column : {30, 50}) {
      const Cell top = view.At(screen, {column, 2});
      const Cell bottom = view.At(screen, {column, 23});
      EXPECT_EQ(top.character, c.above ? kMoreAboveGlyph : 0xB3) << c.fieldTop;
      EXPECT_EQ(bottom.character, c.below ? kMoreBelowGlyph : 0xB3);
      EXPECT_EQ(top.attr, 4);
    }
    // Inside the field's columns, no mark.
    EXPECT_EQ(view.At(screen, {40, 2}).character, ' ');
  }
}

// A field shorter than its rows stands in their middle and never scrolls.
TEST(WindowView, CentresAShortField) {
  SmallWindowLayout layout = TallField();
  layout.field = {30, 3, 21, 10};
  WindowView view(layout, 24, 3);
  view.Follow({40, 12});
  EXPECT_FALSE(view.Scrolls());
  EXPECT_EQ(view.WindowPlace({40, 3}), (Place{40, 8}));
  EXPECT_EQ(view.WindowPlace({40, 12}), (Place{40, 17}));
  EXPECT_FALSE(view.MoreAbove() || view.MoreBelow());
}

TEST(WindowView, MapsBothWays) {
  const WindowView view(TallField(), 24, 10);
  for (const Place window : {Place{1, 1}, Place{10, 1}, Place{1, 24},
                             Place{80, 24}, Place{30, 2}, Place{50, 23}}) {
    const std::optional<Place> screen = view.ScreenPlace(window);
    ASSERT_TRUE(screen.has_value());
    EXPECT_EQ(view.WindowPlace(*screen), window);
  }
  EXPECT_EQ(view.ScreenPlace({30, 2}), (Place{30, 10}));
  EXPECT_EQ(view.ScreenPlace({11, 1}), std::nullopt);   // beside the pinned row
  EXPECT_EQ(view.ScreenPlace({29, 12}), std::nullopt);  // beside the field
  EXPECT_EQ(view.WindowPlace({40, 9}), std::nullopt);   // scrolled out above
  EXPECT_EQ(view.WindowPlace({1, 6}), std::nullopt);    // not in the layout
  const WindowView whole;
  EXPECT_EQ(whole.WindowPlace({17, 33}), (Place{17, 33}));
  EXPECT_EQ(whole.ScreenPlace({80, 50}), (Place{80, 50}));
}

}  // namespace
}  // namespace kit
