#include "side_panel.h"

#include <string>

#include "screen_places.h"

namespace chase {

const std::array<std::string_view, 13> kSkillNames = {
    "fuckin eazy ", "kop holiday ", "very easy   ", "kinda easy  ",
    "tis a breeze", "medium      ", "skilled     ", "ru xprienced",
    "kinda hard  ", "very hard   ", "impossible  ", "elites only ",
    "xxxxxxxxxxxx",
};

const std::array<std::string_view, 17> kCityNames = {
    "",
    "stockholm, sweden   ",
    "san francisco, usa  ",
    "new york, usa       ",
    "helsinki, finland   ",
    "oakland, usa        ",
    "paris, france       ",
    "london, england     ",
    "moscow, russia      ",
    "sydney, australia   ",
    "amsterdam, holland  ",
    "montreal, canada    ",
    "tokyo, japan        ",
    "dublin, ireland     ",
    "bristol, england    ",
    "vancouver, canada   ",
    "frankfurt, germany  ",
};

namespace {
constexpr size_t kTextLimit = 255;
// One buffer for every speech line, with its room made at start-up, so
// speech during a chase allocates nothing.
std::string speechLine = [] {
  std::string line;
  line.reserve(2 * kTextLimit);
  return line;
}();
constexpr uint8_t kSpeechColor = 15;

// A text, then a line of count horizontals and the closing glyph, so that
// the row is the box's width.
void WriteBoxRow(const kit::ScreenArea& box, int row, std::string_view text,
                 uint8_t end) {
  kit::WriteAt(box.column, box.row + row, text);
  kit::WriteRepeated(static_cast<uint16_t>(place::kBoxWidth - 1 -
                                           static_cast<int>(text.size())),
                     kit::glyph::Horizontal);
  kit::WriteChar(end);
}

// The label with its corner, the dots of the contents and the line below.
void WriteBox(const kit::ScreenArea& box, std::string_view label) {
  using namespace kit::glyph;
  WriteBoxRow(box, 0, label, TopRight);
  kit::WriteAt(box.column, box.row + 1, " ........ ");
  kit::WriteChar(Vertical);
  WriteBoxRow(box, 2, "", BottomRight);
}

// The skill's number behind "skill: " and its name below.
void WriteSkill(uint16_t skill) {
  kit::WriteAt(place::kSkillColumn, place::SkillNumber.row, "(");
  kit::WriteText(kit::ZeroPad(static_cast<int16_t>(skill), 2));
  kit::WriteText(")");
  kit::WriteAt(place::SkillName.column, place::SkillName.row,
               kSkillNames[skill]);
}
}  // namespace

void DrawPanel() {
  using place::KeyHelp;
  kit::SetColor(state.baseColor);
  kit::WriteAt(place::Title.column, place::Title.row, ">>> p e l m i n d o");
  WriteBox(place::Supplies, "supplies");
  WriteBox(place::Petrol, "petrol");
  WriteBox(place::Coffee, "coffee");
  kit::WriteAt(place::KopCount.column, place::KopCount.row, place::kKopLabel);
  kit::WriteAt(place::SkillNumber.column, place::SkillNumber.row,
               place::kSkillLabel);
  WriteSkill(kStartSkill);
  kit::WriteAt(KeyHelp.column, KeyHelp.row, "hit f1 for new game");
  kit::WriteAt(KeyHelp.column, KeyHelp.row + 2, "hit f5 to chg skill");
  kit::WriteAt(KeyHelp.column, KeyHelp.row + 4, "hit f8 to stop game");
  kit::WriteAt(KeyHelp.column, KeyHelp.row + 6, "hit f10 to quit game");
  if (kit::FunctionKeysMayBeTaken()) {
    kit::WriteAt(KeyHelp.column, KeyHelp.row + 1, "    or esc 1");
    kit::WriteAt(KeyHelp.column, KeyHelp.row + 7, "    or esc 0");
  }
}

void ShowSkill() {
  kit::SetColor(state.baseColor);
  WriteSkill(state.skill);
}

void ShowCityName() {
  kit::SetColor(state.baseColor);
  kit::WriteAt(place::CityName.column, place::CityName.row,
               kCityNames[state.cityIndex]);
}

void ShowKeyHint() {
  // The key help's own words, with the second way to type each function
  // key: Esc, then its digit.
  constexpr std::string_view kKeyHint =
      "hit f1 or esc 1\n"
      "for new game\n"
      "\n"
      "hit f10 or esc 0\n"
      "to quit game";
  kit::ShowWindowHint(state.baseColor, state.running ? "" : kKeyHint);
}

void ShowSpeech(std::string_view speaker, std::string_view text) {
  kit::MoveCursor(place::SpeechRow.column, place::SpeechRow.row);
  kit::ClearToEndOfRow();
  if (text.empty()) return;
  std::string& line = speechLine;
  line = ">> ";
  line += speaker;
  line += " says: \"";
  line += text;
  line += '"';
  if (line.size() > kTextLimit) line.resize(kTextLimit);
  kit::WriteColored(kSpeechColor, line);
}

}  // namespace chase
