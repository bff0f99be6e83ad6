/*
 * Keeps the city as numbers in cityGrid and draws the matching picture at a fixed screen offset. A
 * cell's value decides who may enter it, and markers for the player and kops are added to it and
 * later subtracted. For a new city ClearGrid must run before DrawCity, which writes only the block
 * cells; items and houses are then placed by testing for the values those two left behind.
 */
#include "city_map.h"

#include "coordinate_pool.h"

namespace chase {

namespace {
constexpr int kBlockColumns = 14;
constexpr int kBlocks = 140;
constexpr uint8_t kItemColor = 10;
constexpr uint8_t kHouseColor = 15;
// The tunnel's openings: the frame is broken at screen rows 23 to 25.
constexpr int kTunnelRow = kTunnelStreet + kScreenRowOffset;

uint8_t HouseLetter(uint16_t code) {
  switch (code) {
    case cell::ZarvoHouse: return 'T';
    case cell::KopHouse: return 'K';
    case cell::CoffeeShop: return 'C';
    default: return 'P';
  }
}

// The frame's opening at one end of the tunnel: the border turns away above
// and below the tunnel's row.
void OpenFrame(int column, uint8_t above, uint8_t below) {
  kit::MoveCursor(column, kTunnelRow - 1);
  kit::WriteChar(above);
  kit::MoveCursor(column, kTunnelRow);
  kit::WriteChar(' ');
  kit::MoveCursor(column, kTunnelRow + 1);
  kit::WriteChar(below);
}

// Writes the nine cells of the block whose origin is (left, top) and draws
// its ring.
void DrawBlock(int left, int top) {
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      const bool centre = i == 1 && j == 1;
      SetCityCell(left + i + 1, top + j + 1,
                  centre ? cell::BlockCentre : cell::Wall);
    }
  }
  using namespace kit::glyph;
  // The ring starts one cell in from the origin: the block at (1, 1) fills cells 2 to 4 each way,
  // has its centre at (3, 3) and is drawn from screen column 24.
  const int column = left + kScreenColumnOffset + 1;
  kit::MoveCursor(column, top + kScreenRowOffset + 1);
  kit::WriteChar(TopLeft);
  kit::WriteChar(Horizontal);
  kit::WriteChar(TopRight);
  kit::MoveCursor(column, top + kScreenRowOffset + 2);
  kit::WriteChar(Vertical);
  kit::WriteChar(' ');
  kit::WriteChar(Vertical);
  kit::MoveCursor(column, top + kScreenRowOffset + 3);
  kit::WriteChar(BottomLeft);
  kit::WriteChar(Horizontal);
  kit::WriteChar(BottomRight);
}
}  // namespace

uint16_t CellAt(int x, int y) { return kit::GetCell(cityGrid, x, y); }

void SetCityCell(int x, int y, uint16_t value) {
  kit::SetCell(cityGrid, x, y, value);
}

// Adding keeps what lies beneath: weed, 33, under a kop reads 33 + 1001 = 1034, and LowerCell with
// the same amount brings back 33.
void RaiseCell(int x, int y, uint16_t amount) {
  SetCityCell(x, y, static_cast<uint16_t>(CellAt(x, y) + amount));
}

void LowerCell(int x, int y, uint16_t amount) {
  SetCityCell(x, y, static_cast<uint16_t>(CellAt(x, y) - amount));
}

bool InsideCity(int x, int y) {
  return x >= 1 && x <= kCityColumns && y >= 1 && y <= kCityRows;
}

void DrawAtCell(int x, int y, uint8_t color, uint8_t glyph) {
  kit::MoveCursor(x + kScreenColumnOffset, y + kScreenRowOffset);
  kit::SetColor(color);
  kit::WriteChar(glyph);
}

void BlankCell(int x, int y) {
  kit::WriteAt(x + kScreenColumnOffset, y + kScreenRowOffset, " ");
}

void KeepPlayerInView() {
  kit::KeepInView(state.playerX + kScreenColumnOffset,
                  state.playerY + kScreenRowOffset);
}

void ClearGrid() { cityGrid = {}; }

Coordinate FindCell(uint16_t code) {
  // Scanning backwards, the first match is the last one in scan order.
  for (int x = kCityColumns; x >= 1; --x) {
    for (int y = kCityRows; y >= 1; --y) {
      // Only an exact match counts, so a thing under a player or kop marker is not found.
      if (CellAt(x, y) == code) {
        return {static_cast<uint16_t>(x), static_cast<uint16_t>(y)};
      }
    }
  }
  return {};
}

void DrawCity() {
  kit::SetColor(state.baseColor);
  kit::DrawFrame(kScreenColumnOffset, kScreenRowOffset, kCityColumns,
                 kCityRows);
  // The origins run 1, 5 .. 53 across and 1, 5 .. 37 down, giving 14 by 10 blocks. The last block
  // ends at column 56 and row 40, so a street is left along every edge.
  for (int left = 1; left < 54; left += 4) {
    for (int top = 1; top < 38; top += 4) DrawBlock(left, top);
  }
  const int left = kScreenColumnOffset;
  const int right = kScreenColumnOffset + kCityColumns + 1;
  OpenFrame(left, kit::glyph::BottomRight, kit::glyph::TopRight);
  OpenFrame(right, kit::glyph::BottomLeft, kit::glyph::TopLeft);
}

void PlaceItem(uint16_t code) {
  Coordinate place;
  do {
    place = NextPoolCoordinate();
  } while (CellAt(place.x, place.y) != cell::Street);
  SetCityCell(place.x, place.y, code);
  DrawAtCell(place.x, place.y, kItemColor, '?');
}

void PlaceHouse(uint16_t code) {
  int cx = 0;
  int cy = 0;
  do {
    const uint16_t n = kit::RandomBelow(kBlocks);
    // Number 17 gives block column 3 and block row 1, so the centre is (15, 7).
    cx = 4 * (n % kBlockColumns) + 3;
    cy = 4 * (n / kBlockColumns) + 3;
  } while (CellAt(cx, cy) != cell::BlockCentre);
  SetCityCell(cx, cy, code);
  int ex = cx;
  int ey = cy;
  switch (kit::RandomBelow(4)) {
    case 0: --ex; break;
    case 1: ++ex; break;
    case 2: --ey; break;
    default: ++ey; break;
  }
  // The entrance replaces a wall cell: 300 becomes 50, which is below the player's limit of 60 but
  // not below the kops' limit of 35.
  SetCityCell(ex, ey, static_cast<uint16_t>(code - cell::EntranceOffset));
  DrawAtCell(ex, ey, kHouseColor, ' ');
  DrawAtCell(cx, cy, kHouseColor, HouseLetter(code));
}

}  // namespace chase
