// Where each thing of pelmindo's 80 by 50 screen stands: the drawing code
// writes there, and the small-window layout pins the same places.
#pragma once

#include <string_view>

#include "chase_state.h"
#include "console_kit.h"

namespace chase::place {

// ">>> p e l m i n d o", above the panel.
inline constexpr kit::ScreenArea Title{1, 3, 19, 1};

// A panel box: its label row, its contents row and the line below, eleven
// columns wide; petrol and coffee have their warning to the right.
inline constexpr int kBoxWidth = 11;
inline constexpr kit::ScreenArea Supplies{1, 6, kBoxWidth, 3};
// The gauge's warning ("(empty!)", "(low!)") from this column of the
// contents row, eight places wide.
inline constexpr int kWarningColumn = 13;
inline constexpr int kWarningWidth = 8;
inline constexpr kit::ScreenArea Petrol{1, 9,
                                        kWarningColumn + kWarningWidth - 1, 3};
inline constexpr kit::ScreenArea Coffee{1, 12,
                                        kWarningColumn + kWarningWidth - 1, 3};

// "kops chasin u: " and the count in two places after it.
inline constexpr std::string_view kKopLabel = "kops chasin u: ";
inline constexpr kit::ScreenArea KopCount{
    1, 16, static_cast<int>(kKopLabel.size()) + 2, 1};
inline constexpr int kKopCountColumn =
    KopCount.column + static_cast<int>(kKopLabel.size());

// "skill: " and the skill's number "(nn)" after it; the skill's name on
// the row below, from the number's column.
inline constexpr std::string_view kSkillLabel = "skill: ";
inline constexpr int kSkillColumn = 1 + static_cast<int>(kSkillLabel.size());
inline constexpr kit::ScreenArea SkillNumber{1, 18, kSkillColumn + 3, 1};
inline constexpr kit::ScreenArea SkillName{kSkillColumn, 19, 12, 1};

// The four key-help lines, every other row; where the terminal may keep
// function keys for itself, the second way to type the keys that start and
// quit stands in the row below each.
inline constexpr kit::ScreenArea KeyHelp{1, 38, 20, 8};

// The city's frame and the map inside it.
inline constexpr kit::ScreenArea CityFrame{
    kScreenColumnOffset, kScreenRowOffset, kCityColumns + 2, kCityRows + 2};
// The city's name, just below the frame.
inline constexpr kit::ScreenArea CityName{25, 46, 20, 1};

// F3's values of the four cells around the player: four numbers of five
// places, each with a space after it.
inline constexpr kit::ScreenArea NeighbourCodes{50, 1, 24, 1};

inline constexpr kit::ScreenArea SpeechRow{1, 49, kit::kColumns, 1};
inline constexpr kit::ScreenArea StatusRow{1, 50, kit::kColumns, 1};

}  // namespace chase::place
