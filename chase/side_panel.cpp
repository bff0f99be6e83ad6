#include "side_panel.h"

#include <string>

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
constexpr int kSpeechRow = 49;

// A label, then a corner line: count horizontals and the closing glyph.
void WriteLabel(int row, std::string_view text, uint16_t lines, uint8_t end) {
  kit::WriteAt(1, row, text);
  kit::WriteRepeated(lines, kit::glyph::Horizontal);
  kit::WriteChar(end);
}

// The skill's number behind "skill: " and its name below.
void WriteSkill(uint16_t skill) {
  kit::WriteAt(8, 18, "(" + kit::ZeroPad(static_cast<int16_t>(skill), 2) + ")");
  kit::WriteAt(8, 19, kSkillNames[skill]);
}
}  // namespace

void DrawPanel() {
  using namespace kit::glyph;
  kit::SetColor(state.baseColor);
  kit::WriteAt(1, 3, ">>> p e l m i n d o");
  WriteLabel(6, "supplies", 2, TopRight);
  WriteLabel(9, "petrol", 4, TopRight);
  WriteLabel(12, "coffee", 4, TopRight);
  for (int row : {7, 10, 13}) WriteLabel(row, " ........ ", 0, Vertical);
  for (int row : {8, 11, 14}) WriteLabel(row, "", 10, BottomRight);
  kit::WriteAt(1, 16, "kops chasin u: ");
  kit::WriteAt(1, 18, "skill: ");
  WriteSkill(kStartSkill);
  kit::WriteAt(1, 38, "hit f1 for new game");
  kit::WriteAt(1, 40, "hit f5 to chg skill");
  kit::WriteAt(1, 42, "hit f8 to stop game");
  kit::WriteAt(1, 44, "hit f10 to quit game");
}

void ShowSkill() {
  kit::SetColor(state.baseColor);
  WriteSkill(state.skill);
}

void ShowCityName() {
  kit::SetColor(state.baseColor);
  kit::WriteAt(25, 46, kCityNames[state.cityIndex]);
}

void ShowSpeech(std::string_view speaker, std::string_view text) {
  kit::MoveCursor(1, kSpeechRow);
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
