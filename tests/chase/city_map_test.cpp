// The city grid, the coordinate pool, the drawing of the city and the
// placement of hidden items and houses.
#include <set>
#include <vector>

#include "chase_test_support.h"
#include "coordinate_pool.h"

namespace chase::testing {
namespace {

using CityMap = ChaseTest;

// The set folds repeated draws together, so its size is the number of different cells named. The
// check on each entry matters because item and kop placement take their cells from this pool.
TEST_F(CityMap, PoolNamesCellsInsideTheCityAndAlmostAllOfThem) {
  Run([&] { BuildCoordinatePool(); });
  std::set<std::pair<int, int>> named;
  for (const Coordinate& entry : coordinatePool.entries) {
    ASSERT_TRUE(InsideCity(entry.x, entry.y)) << entry.x << "," << entry.y;
    named.insert({entry.x, entry.y});
  }
  // 7500 uniform draws over 2337 cells miss about one cell in 25.
  EXPECT_GT(named.size(), 2337u * 93 / 100);
  // Both bounds are whole-number divisions, 2173 and 2313, so 2174 to 2312 different cells pass;
  // about 2243 are expected. The upper bound catches a pool that runs through the cells in order,
  // since 7500 entries would then name all 2337.
  EXPECT_LT(named.size(), 2337u * 99 / 100);
}

// Every one of the 7500 entries is handed out in turn, the last one too,
// and then the pool starts again from entry 1.
TEST_F(CityMap, PoolCursorRunsOnAndWrapsAfterTheLastEntry) {
  // Entry n names column n, so each coordinate tells its entry.
  for (uint16_t n = 1; n <= 7500; ++n) coordinatePool.entries[n - 1] = {n, 1};
  // The cursor names the entry to be handed out next, counted from 1. From 7499 the pool gives
  // 7499, 7500 and then 1, so a wrap one step early or late changes the list.
  const struct {
    uint16_t cursor;
    std::vector<uint16_t> entries;
  } cases[] = {{1, {1, 2, 3}},
               {7498, {7498, 7499, 7500, 1, 2}},
               {7499, {7499, 7500, 1}},
               {7500, {7500, 1, 2}}};
  for (const auto& c : cases) {
    poolCursor = c.cursor;
    std::vector<uint16_t> handedOut;
    // The length of the expected list sets how many coordinates are drawn, so a case can run as
    // far past the wrap as it needs.
    for (size_t i = 0; i < c.entries.size(); ++i)
      handedOut.push_back(NextPoolCoordinate().x);
    EXPECT_EQ(handedOut, c.entries) << "from entry " << c.cursor;
  }
  // A whole round from entry 1 names each entry once and ends where it began.
  poolCursor = 1;
  for (uint16_t n = 1; n <= 7500; ++n) ASSERT_EQ(NextPoolCoordinate().x, n);
  EXPECT_EQ(poolCursor, 1);
}

// With no match the result is (0, 0), which lies outside the city because cells count from 1.
// Other tests rely on this and read x == 0 as "not found".
TEST_F(CityMap, FindCellReturnsTheLastMatchInScanOrderAndIgnoresMarkedCells) {
  EXPECT_EQ(FindCell(cell::Weed), (Coordinate{0, 0}));
  SetCityCell(40, 9, cell::Weed);
  SetCityCell(9, 41, cell::Weed);
  // (40, 9) wins over (9, 41), so the scan goes column by column, and within column 40 the larger
  // y wins next. Changing the scan order would change which of several equal cells is found.
  EXPECT_EQ(FindCell(cell::Weed), (Coordinate{40, 9}));
  SetCityCell(40, 13, cell::Weed);
  EXPECT_EQ(FindCell(cell::Weed), (Coordinate{40, 13}));
  // A marker is added to the cell's value, so a marked weed cell no longer equals the plain weed
  // code. With both cells of column 40 marked, the search falls back to (9, 41).
  SetCityCell(40, 13, cell::Weed + cell::KopMarker);
  SetCityCell(40, 9, cell::Weed + cell::PlayerMarker);
  EXPECT_EQ(FindCell(cell::Weed), (Coordinate{9, 41}));
}

TEST_F(CityMap, DrawCityWritesTheBlocksAndDrawsFrameBlocksAndTunnel) {
  Run([&] {
    // OpenCity has already drawn the city once. The money is laid down afterwards, so the second
    // drawing shows whether a street cell's content survives.
    OpenCity();
    SetCityCell(1, 1, cell::Money);
    DrawCity();
  });
  EXPECT_EQ(CountCells(0, 0) + 1, 1077)
      << "the street cells, (1, 1) among them";
  // The city is 57 by 41 cells, with 14 by 10 blocks of 3 by 3: 140 centres and 140 * 8 = 1120
  // wall cells. That leaves 2337 - 1120 - 140 = 1077 street cells.
  EXPECT_EQ(CountCells(cell::Wall, cell::Wall), 1120);
  EXPECT_EQ(CountCells(cell::BlockCentre, cell::BlockCentre), 140);
  EXPECT_EQ(CellAt(3, 3), cell::BlockCentre);
  EXPECT_EQ(CellAt(55, 39), cell::BlockCentre);
  EXPECT_EQ(CellAt(5, 7), 0);
  EXPECT_EQ(CellAt(1, 1), cell::Money)
      << "drawing leaves the street cells alone";

  const std::string top = "\xDA" + std::string(57, '\xC4') + "\xBF";
  EXPECT_EQ(console.Text(22, 3, 59), top);
  EXPECT_EQ(console.Text(22, 45, 59),
            "\xC0" + std::string(57, '\xC4') + "\xD9");
  // Block (0, 0) on screen columns 24-26, rows 5-7; the street between.
  EXPECT_EQ(console.Text(23, 5, 6), " \xDA\xC4\xBF \xDA");
  EXPECT_EQ(console.Text(23, 6, 6), " \xB3 \xB3 \xB3");
  EXPECT_EQ(console.Text(23, 7, 6), " \xC0\xC4\xD9 \xC0");
  EXPECT_EQ(console.Text(23, 8, 5), "     ");
  EXPECT_EQ(console.Text(20, 43, 8), "  \xB3 \xC0\xC4\xD9 ") << console.Dump();
  // The tunnel openings of street row 21 (screen row 24).
  for (int column : {22, 80}) {
    EXPECT_EQ(console.CharAt(column, 22), 0xB3);
    EXPECT_EQ(console.CharAt(column, 24), ' ');
    EXPECT_EQ(console.CharAt(column, 26), 0xB3);
  }
  // The frame line turns outward at both openings: on the left it ends in a corner towards the
  // left above the tunnel and starts again from one below it, and the right side mirrors this.
  EXPECT_EQ(console.CharAt(22, 23), 0xD9);
  EXPECT_EQ(console.CharAt(22, 25), 0xBF);
  EXPECT_EQ(console.CharAt(80, 23), 0xC0);
  EXPECT_EQ(console.CharAt(80, 25), 0xDA);
  EXPECT_EQ(console.ColorAt(22, 3), 9);
  EXPECT_EQ(console.ColorAt(25, 5), 9);
}

TEST_F(CityMap, PlaceItemTakesThePoolsFirstCellHoldingExactlyZero) {
  Run([&] {
    OpenCity();
    SetCityCell(5, 1, cell::Weed);
    SetCityCell(9, 1, cell::KopMarker);
    SetCityCell(1, 1, cell::PlayerMarker);
    SetCityCell(3, 2, cell::ZarvoEntrance);
    // The first five entries are a wall, an item, a kop, the player and an entrance, all nonzero,
    // so each is passed over. (17, 5) is free as well and shows that the search ends at the first
    // fit.
    SetPoolEntries({{2, 2}, {5, 1}, {9, 1}, {1, 1}, {3, 2}, {13, 5}, {17, 5}});
    PlaceItem(cell::Bong);
  });
  EXPECT_EQ(CellAt(13, 5), cell::Bong);
  // Six entries were used up, refused ones included, so the next placement goes on from entry 7.
  EXPECT_EQ(poolCursor, 7);
  EXPECT_EQ(CellAt(5, 1), cell::Weed);
  EXPECT_EQ(CellAt(9, 1), cell::KopMarker);
  EXPECT_EQ(CellAt(1, 1), cell::PlayerMarker);
  EXPECT_EQ(CellAt(3, 2), cell::ZarvoEntrance);
  EXPECT_EQ(GlyphAtCell(13, 5), '?');
  EXPECT_EQ(ColorAtCell(13, 5), 10);
}

TEST_F(CityMap, PlaceHouseFillsEveryBlockOnceWithItsEntranceOnTheStreet) {
  Run([&] {
    OpenCity();
    // There are 140 blocks, so this many houses fit only if PlaceHouse never picks a block that is
    // already taken.
    for (int i = 0; i < 140; ++i) PlaceHouse(cell::CoffeeShop);
  });
  EXPECT_EQ(CountCells(cell::BlockCentre, cell::BlockCentre), 0);
  EXPECT_EQ(CountCells(cell::CoffeeShop, cell::CoffeeShop), 140);
  EXPECT_EQ(CountCells(cell::CoffeeEntrance, cell::CoffeeEntrance), 140);
  for (int cx = 3; cx <= 55; cx += 4) {
    for (int cy = 3; cy <= 39; cy += 4) {
      int entrances = 0;
      for (auto [ex, ey] :
           {std::pair{cx - 1, cy}, {cx + 1, cy}, {cx, cy - 1}, {cx, cy + 1}}) {
        if (CellAt(ex, ey) != cell::CoffeeEntrance) continue;
        ++entrances;
        // This is the cell one step beyond the entrance, seen from the centre. For centre (3, 3)
        // and entrance (4, 3) it is (5, 3), which must be street or nobody could reach the door.
        EXPECT_EQ(CellAt(2 * ex - cx, 2 * ey - cy), cell::Street);
        EXPECT_EQ(GlyphAtCell(ex, ey), ' ');
      }
      EXPECT_EQ(entrances, 1) << cx << "," << cy;
      EXPECT_EQ(GlyphAtCell(cx, cy), 'C');
      EXPECT_EQ(ColorAtCell(cx, cy), 15);
    }
  }
}

TEST_F(CityMap, HousesShowTheirLetters) {
  Run([&] {
    OpenCity();
    for (uint16_t house : {cell::ZarvoHouse, cell::KopHouse, cell::CoffeeShop,
                           cell::PetrolStation}) {
      PlaceHouse(house);
    }
  });
  const std::pair<uint16_t, uint8_t> letters[] = {{cell::ZarvoHouse, 'T'},
                                                  {cell::KopHouse, 'K'},
                                                  {cell::CoffeeShop, 'C'},
                                                  {cell::PetrolStation, 'P'}};
  for (auto [house, letter] : letters) {
    const Coordinate centre = FindCell(house);
    // The assert guards the glyph check, which would otherwise read the frame for a house that was
    // not found.
    ASSERT_NE(centre.x, 0);
    EXPECT_EQ(GlyphAtCell(centre.x, centre.y), letter);
    // An entrance has the code of its house less 250, so one subtraction finds the door for all
    // four kinds.
    EXPECT_NE(FindCell(static_cast<uint16_t>(house - 250)).x, 0);
  }
}

}  // namespace
}  // namespace chase::testing
