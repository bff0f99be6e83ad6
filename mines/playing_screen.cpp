/*
 * Paints the titles, key help, counters and covered board from the shared game record, which it
 * reads but never changes. The key loop redraws counters and hint before each input; StartNewGame
 * clears the board area, then covers it once the bombs are placed. Drawing moves the console
 * cursor, so both then call MoveToCursorCell.
 */
#include "mines_board.h"
#include "mines_play.h"
#include "screen_places.h"

namespace mines {

namespace {

// Here row counts from 0 at the area's top line.
void WriteAt(const kit::ScreenArea& area, int row, std::string_view text) {
  kit::WriteAt(area.column, area.row + row, text);
}

}  // namespace

void DrawSideText() {
  kit::SetColor(game.colours.textColour);
  WriteAt(place::UpperTitle(), 0, place::kTitle);
  WriteAt(place::KeyHelp(), 0, "press f1 for new game");
  WriteAt(place::KeyHelp(), 2, "press f5 to toggle skill");
  WriteAt(place::KeyHelp(), 4, "press f10 to quit");
  if (kit::FunctionKeysMayBeTaken()) {
    WriteAt(place::KeyHelp(), 1, "      or esc 1");
    WriteAt(place::KeyHelp(), 5, "      or esc 0");
  }
  WriteAt(place::LowerTitle(), 0, place::kTitle);
}

void ShowKeyHint() {
  // The key help's own words, with the second way to type each function
  // key: Esc, then its digit.
  constexpr std::string_view kKeyHint =
      "press f1 or esc 1\n"
      "for new game\n"
      "\n"
      "press f10 or esc 0\n"
      "to quit";
  kit::ShowWindowHint(game.colours.textColour, game.running ? "" : kKeyHint);
}

// StartNewGame calls this while game.running is still false, when ShowKeyHint would put the hint
// back up.
void TakeKeyHintAway() { kit::ShowWindowHint(game.colours.textColour, ""); }

// Rewritten in full, so a shorter number leaves no trace of a longer one.
void DrawCounters() {
  kit::SetColor(game.colours.textColour);
  WriteAt(place::BombCounter(), 0, "total bombs  : ");
  kit::WriteNumber(game.bombTotal, 4);
  WriteAt(place::DefuserCounter(), 0, "defusers left: ");
  kit::WriteNumber(game.defusersLeft, 4);
  WriteAt(place::SkillLine(), 0, "skill level: (");
  kit::WriteNumber(game.skillLevel, 0);
  kit::WriteText(") ");
  // The name's blank padding to 9 characters wipes out a longer previous name.
  kit::WriteText(SkillName(game.skillLevel));
}

void ClearBoardArea() {
  for (int row = 1; row <= game.rows; ++row) {
    MoveToCell(1, row);
    kit::WriteRepeated(game.columns, ' ');
  }
}

// Cell codes are not consulted, so bombs look like other cells.
void DrawHiddenBoard() {
  kit::SetColor(game.colours.hiddenColour);
  for (int column = 1; column <= game.columns; ++column) {
    for (int row = 1; row <= game.rows; ++row) {
      MoveToCell(column, row);
      kit::WriteChar(kHiddenGlyph);
    }
  }
}

}  // namespace mines
