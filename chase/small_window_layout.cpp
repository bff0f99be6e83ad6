#include "small_window_layout.h"

#include <algorithm>

#include "screen_places.h"

namespace chase {

namespace {

// The status row's texts with the answer typed after a question end before
// this column, where F3's values begin in the full-width layout.
constexpr int kStatusWidth = 49;

// At 80 columns: the panel's boxes side by side in three rows: supplies,
// petrol and coffee with their warnings, then the kop count, the skill with
// its name, and the city's name. F3's values stand at the status row's end,
// which no status text reaches. The title and the key help, which the
// manual lists, give way; the hint of the keys that start and quit stands
// left of the city below the panel.
kit::SmallWindowLayout FullWidth() {
  kit::SmallWindowLayout layout;
  layout.Pin(place::Supplies, 1, 1);
  layout.Pin(place::Petrol, 13, 1);
  layout.Pin(place::Coffee, 34, 1);
  layout.Pin(place::KopCount, 55, 1);
  layout.Pin(place::SkillNumber, 55, 2);
  layout.Pin(place::SkillName, 67, 2);
  layout.Pin(place::CityName, 55, 3);
  layout.Pin({1, place::SpeechRow.row, kit::kColumns, 2}, 1, 2, true);
  layout.Pin(place::NeighbourCodes,
             kit::kColumns - place::NeighbourCodes.width + 1, 1, true);
  layout.rowsAbove = 3;
  layout.rowsBelow = 2;
  layout.field = place::CityFrame;
  layout.hint = {1, 5, place::CityFrame.column - 1};
  return layout;
}

}  // namespace

// Narrower than 80 columns: the boxes three or two to a row, the kop count
// and the skill with its name beside the last box or in the row below the
// boxes, and the city's name after them where the row has room. The speech
// row at the bottom in two rows, as a terminal wraps a long line, the
// status row below it in one or two, and F3's values at the end of the
// last of those rows that leaves room. The city stands in the middle of the
// window's width from 59 columns, and scrolls sideways in fewer. The hint
// of the keys that start and quit stands across the rows above the city's
// last row in view, whose arrows it leaves, covering them only while no
// chase runs; away from the player, who starts at the city's top left and keeps
// three rows of city below him.
kit::SmallWindowLayout SmallWindowLayout(int windowColumns, int) {
  const int columns = std::min(windowColumns, kit::kColumns);
  if (columns >= kit::kColumns) return FullWidth();
  kit::SmallWindowLayout layout;
  layout.field = place::CityFrame;
  layout.fieldWindowColumn = place::CityFrame.width <= columns
                                 ? 1 + (columns - place::CityFrame.width) / 2
                                 : 1;

  // The boxes: supplies, petrol and coffee from columns 1, 13 and 34.
  constexpr int kCoffeeColumn = 34;
  const int boxesEnd = kCoffeeColumn + place::Coffee.width - 1;
  const int skillNameOffset =
      place::SkillName.column - place::SkillNumber.column;
  layout.Pin(place::Supplies, 1, 1);
  layout.Pin(place::Petrol, 13, 1);
  if (columns >= boxesEnd) {
    layout.Pin(place::Coffee, kCoffeeColumn, 1);
    // "kops chasin u: nn  skill: (nn) name  city"
    const int skillColumn = place::KopCount.width + 3;
    const int nameColumn = skillColumn + place::SkillNumber.width + 1;
    const int cityColumn = nameColumn + place::SkillName.width + 2;
    layout.Pin(place::KopCount, 1, 4);
    layout.Pin(place::SkillNumber, skillColumn, 4);
    layout.Pin(place::SkillName, nameColumn, 4);
    if (cityColumn + place::CityName.width - 1 <= columns) {
      layout.Pin(place::CityName, cityColumn, 4);
    }
    layout.rowsAbove = 4;
  } else {
    // Coffee below supplies; the kop count and the skill beside it.
    const int besideColumn = place::Coffee.width + 2;
    layout.Pin(place::Coffee, 1, 4);
    layout.Pin(place::KopCount, besideColumn, 4);
    layout.Pin(place::SkillNumber, besideColumn, 5);
    layout.Pin(place::SkillName, besideColumn + skillNameOffset, 6);
    layout.rowsAbove = 6;
  }

  const kit::ScreenArea& speech = place::SpeechRow;
  const kit::ScreenArea& status = place::StatusRow;
  const kit::ScreenArea& codes = place::NeighbourCodes;
  const int codesColumn = columns - codes.width + 1;
  const int rest = kit::kColumns - columns;
  if (columns >= kStatusWidth + codes.width) {
    layout.Pin({1, speech.row, columns, 1}, 1, 3, true);
    layout.Pin({columns + 1, speech.row, rest, 1}, 1, 2, true);
    layout.Pin({1, status.row, kStatusWidth, 1}, 1, 1, true);
    layout.Pin(codes, codesColumn, 1, true);
    layout.rowsBelow = 3;
  } else if (rest + 1 + codes.width <= columns) {
    layout.Pin({1, speech.row, columns, 1}, 1, 3, true);
    layout.Pin({columns + 1, speech.row, rest, 1}, 1, 2, true);
    layout.Pin(codes, codesColumn, 2, true);
    layout.Pin({1, status.row, columns, 1}, 1, 1, true);
    layout.rowsBelow = 3;
  } else {
    layout.Pin({1, speech.row, columns, 1}, 1, 4, true);
    layout.Pin({columns + 1, speech.row, rest, 1}, 1, 3, true);
    layout.Pin({1, status.row, columns, 1}, 1, 2, true);
    if (columns < kStatusWidth) {
      layout.Pin({columns + 1, status.row, kStatusWidth - columns, 1}, 1, 1,
                 true);
    }
    layout.Pin(codes, codesColumn, 1, true);
    layout.rowsBelow = 4;
  }
  layout.hint = {1, layout.rowsBelow + 2, columns, true, true};
  return layout;
}

}  // namespace chase
