// The view of a small window: how the field follows the focus, and the
// marks where the field goes on out of view; the viewport that keeps it for
// a device, and where the clicks on the window land.
#include "window_view.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string_view>
#include <vector>

#include "key_queue.h"
#include "tall_field.h"
#include "viewport.h"

namespace kit {

void PrintTo(const Place& place, std::ostream* out) {
  *out << "(" << place.column << "," << place.row << ")";
}

namespace {

using kit_test::TallField;

// Walking the focus down the field one row at a time and back up: the view
// stays still until the focus is three rows from its edge, then moves one
// row per step; at the field's ends the focus may come closer.
TEST(WindowView, MovesOnlyWhenTheFocusNearsTheEdge) {
  WindowView view(TallField(24), 24, 3);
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
  WindowView view(TallField(24), 24, 10);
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
    const WindowView view(TallField(24), 24, c.fieldTop);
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
  SmallWindowLayout layout = TallField(24);
  layout.field = {30, 3, 21, 10};
  WindowView view(layout, 24, 3);
  view.Follow({40, 12});
  EXPECT_FALSE(view.Scrolls());
  EXPECT_EQ(view.WindowPlace({40, 3}), (Place{40, 8}));
  EXPECT_EQ(view.WindowPlace({40, 12}), (Place{40, 17}));
  EXPECT_FALSE(view.MoreAbove() || view.MoreBelow());
}

// The program's hint, where the layout puts it: a line per row from its
// place, each cut to the place's width, covering only its own characters;
// the whole screen's view never shows it, and an empty hint is none.
TEST(WindowView, ShowsTheHintWhereTheLayoutPutsIt) {
  Screen screen;
  screen.SetMode(50);
  screen.MoveCursor(1, 8);
  for (const char c : std::string_view("under")) {
    screen.Write(static_cast<uint8_t>(c));
  }
  screen.SetHint(12, "press f1\n\nquit with f10");
  SmallWindowLayout layout = TallField(24);
  layout.field = {1, 3, 80, 40};
  layout.hint = {2, 6, 9};
  const WindowView view(layout, 24, 3);
  auto row = [&](const WindowView& shown, int windowRow) {
    std::string text;
    for (int column = 1; column <= 12; ++column) {
      text +=
          static_cast<char>(shown.At(screen, {column, windowRow}).character);
    }
    return text;
  };
  EXPECT_EQ(row(view, 6), " press f1   ");
  EXPECT_EQ(row(view, 7), "under       ") << "the empty line covers nothing";
  EXPECT_EQ(row(view, 8), " quit with  ");
  EXPECT_EQ(view.At(screen, {2, 6}).attr, 12);
  EXPECT_EQ(row(WindowView(), 6), "            ");
  screen.SetHint(12, "");
  EXPECT_EQ(row(view, 6), "            ");
}

TEST(WindowView, MapsBothWays) {
  const WindowView view(TallField(24), 24, 10);
  for (const Place window : {Place{1, 1}, Place{12, 1}, Place{1, 24},
                             Place{80, 24}, Place{30, 2}, Place{50, 23}}) {
    const std::optional<Place> screen = view.ScreenPlace(window);
    ASSERT_TRUE(screen.has_value());
    EXPECT_EQ(view.WindowPlace(*screen), window);
  }
  EXPECT_EQ(view.ScreenPlace({30, 2}), (Place{30, 10}));
  EXPECT_EQ(view.ScreenPlace({13, 1}), std::nullopt);   // beside the pinned row
  EXPECT_EQ(view.ScreenPlace({29, 12}), std::nullopt);  // beside the field
  EXPECT_EQ(view.WindowPlace({40, 9}), std::nullopt);   // scrolled out above
  EXPECT_EQ(view.WindowPlace({1, 6}), std::nullopt);    // not in the layout
  const WindowView whole;
  EXPECT_EQ(whole.WindowPlace({17, 33}), (Place{17, 33}));
  EXPECT_EQ(whole.ScreenPlace({80, 50}), (Place{80, 50}));
}

// The viewport of a program with the tall field, its screen in the picture
// and the focus on a field row, in a window of 80 by 24.
struct ViewportRig {
  ViewportRig() : viewport(Program()) {
    screen.SetMode(50);
    viewport.Resize({80, 24});
    FocusOn(3);
  }
  static ProgramDescription Program() {
    ProgramDescription description;
    description.smallWindowLayout = [](int, int) { return TallField(24); };
    description.mouse = true;
    return description;
  }
  // The focus to a field row, shown.
  void FocusOn(int row) {
    screen.MoveCursor(40, row);
    viewport.Follow(screen);
  }
  std::optional<Place> ClickAt(Place window) const {
    const std::optional<MouseClick> placed = viewport.PlaceClick(
        {MouseClick::Button::Right, window.column, window.row});
    if (!placed) return std::nullopt;
    return Place{placed->column, placed->row};
  }
  Screen screen;
  Viewport viewport;
};

// A click lands on the screen cell the window shows under it, and on
// nothing where the window shows nothing of the picture.
TEST(Viewport, PlacesAClickOnTheCellTheWindowShows) {
  ViewportRig rig;
  EXPECT_EQ(rig.ClickAt({40, 2}), (Place{40, 3})) << "the field's first row";
  EXPECT_EQ(rig.ClickAt({5, 1}), (Place{5, 5})) << "the pinned row";
  EXPECT_EQ(rig.ClickAt({70, 10}), std::nullopt) << "beside the field";
  EXPECT_EQ(rig.ClickAt({81, 10}), std::nullopt) << "beyond the screen";

  // The notice: a click on it is on nothing, and so is one made after the
  // window grew again, until the view for its size has been shown.
  rig.viewport.Resize({80, 15});
  rig.viewport.Follow(rig.screen);
  ASSERT_TRUE(rig.viewport.ShowsNotice());
  EXPECT_EQ(rig.ClickAt({40, 10}), std::nullopt) << "on the notice";
  rig.viewport.Resize({80, 24});
  EXPECT_EQ(rig.ClickAt({40, 10}), std::nullopt) << "before the view shows";
  rig.viewport.Follow(rig.screen);
  EXPECT_EQ(rig.ClickAt({40, 10}), (Place{40, 11}));

  // Between two sizes that both show the picture, a click made before the
  // new size's view has shown lands on nothing, not through the old view.
  rig.viewport.Resize({80, 30});
  rig.viewport.Follow(rig.screen);
  ASSERT_EQ(rig.ClickAt({40, 10}), (Place{40, 11}));
  rig.viewport.Resize({80, 24});
  EXPECT_EQ(rig.ClickAt({40, 10}), std::nullopt) << "30 rows, then 24";

  // Out of the picture nothing is placed.
  rig.screen.SetMode(25);
  rig.viewport.Follow(rig.screen);
  EXPECT_EQ(rig.ClickAt({40, 10}), std::nullopt);
}

// A click on the first or last row of the view that moves the focus there
// leaves the view as it is, so a second click on the same spot lands on
// the same cell; the next key that moves the focus scrolls the view as
// the keys always do.
TEST(Viewport, TheViewFollowsTheKeysNotTheClicks) {
  struct Case {
    int fieldTop;   // where the view stands
    int windowRow;  // the view's first or last row
    int keyRow;     // the focus one key further on
  };
  for (const Case c : {Case{3, 23, 25}, Case{15, 2, 14}}) {
    ViewportRig rig;
    rig.FocusOn(c.fieldTop + 18);  // the view scrolls to c.fieldTop
    rig.FocusOn(c.fieldTop + 10);
    ASSERT_EQ(rig.viewport.View().FieldTop(), c.fieldTop);
    const std::optional<Place> first = rig.ClickAt({40, c.windowRow});
    ASSERT_TRUE(first.has_value());
    rig.viewport.ClickTaken(
        {MouseClick::Button::Left, first->column, first->row});
    rig.FocusOn(first->row);
    EXPECT_EQ(rig.viewport.View().FieldTop(), c.fieldTop) << c.windowRow;
    EXPECT_EQ(rig.ClickAt({40, c.windowRow}), first) << c.windowRow;
    rig.FocusOn(c.keyRow);
    EXPECT_NE(rig.viewport.View().FieldTop(), c.fieldTop) << c.windowRow;
    EXPECT_TRUE(rig.viewport.View().WindowPlace({40, c.keyRow}));
  }
}

// Clicks that wait in the key queue while the program is busy were placed
// when the terminal sent them: a view that moves meanwhile moves none of
// them, and one made on the notice is gone.
TEST(Viewport, TheKeyQueuePlacesAClickAsItArrives) {
  ViewportRig rig;
  KeyQueue keys(true, false, rig.viewport);
  keys.Feed("\x1b[<2;40;22M\x1b[<2;40;22m\x1b[<2;50;10M", 0);
  rig.FocusOn(40);  // the program moves the view before it reads them
  ASSERT_NE(rig.viewport.View().FieldTop(), 3);
  rig.viewport.Resize({80, 15});
  rig.viewport.Follow(rig.screen);
  keys.Feed("\x1b[<2;60;5M", 1000);  // on the notice
  rig.viewport.Resize({80, 24});
  rig.viewport.Follow(rig.screen);
  std::vector<Place> placed;
  while (keys.HasKey()) {
    const Key key = keys.PopKey();
    ASSERT_TRUE(key.click.has_value());
    placed.push_back({key.click->column, key.click->row});
  }
  EXPECT_EQ(placed, (std::vector<Place>{{40, 23}, {50, 11}}));
}

}  // namespace
}  // namespace kit
