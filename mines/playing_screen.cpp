#include "mine_board.h"
#include "mine_play.h"

namespace mines {

namespace {

constexpr std::string_view kTitle = "m    i    r    t    z";

void WriteAt(int column, int row, std::string_view text) {
  kit::MoveCursor(column, row);
  kit::WriteText(text);
}

}  // namespace

void DrawSideText() {
  kit::SetColor(game.colours.textColour);
  WriteAt(2, game.boardTop - 1, kTitle);
  WriteAt(1, game.boardTop + game.rows - 6, "press f1 for new game");
  WriteAt(1, game.boardTop + game.rows - 4, "press f5 to toggle skill");
  WriteAt(1, game.boardTop + game.rows - 2, "press f10 to quit");
  WriteAt(2, game.boardTop + game.rows, kTitle);
}

// Rewritten in full, so a shorter number leaves no trace of a longer one.
void DrawCounters() {
  kit::SetColor(game.colours.textColour);
  WriteAt(1, game.boardTop + 2, "total bombs  : ");
  kit::WriteNumber(game.bombTotal, 4);
  WriteAt(1, game.boardTop + 4, "defusers left: ");
  kit::WriteNumber(game.defusersLeft, 4);
  WriteAt(1, game.boardTop + 6, "skill level: (");
  kit::WriteNumber(game.skillLevel, 0);
  kit::WriteText(") ");
  kit::WriteText(SkillName(game.skillLevel));
}

void ClearBoardArea() {
  for (int row = 1; row <= game.rows; ++row) {
    MoveToCell(1, row);
    kit::WriteRepeated(game.columns, ' ');
  }
}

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
