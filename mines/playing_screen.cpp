#include "mines_board.h"
#include "mines_play.h"

namespace mines {

namespace {

constexpr std::string_view kTitle = "m    i    r    t    z";

}  // namespace

void DrawSideText() {
  kit::SetColor(game.colours.textColour);
  kit::WriteAt(2, game.boardTop - 1, kTitle);
  kit::WriteAt(1, game.boardTop + game.rows - 6, "press f1 for new game");
  kit::WriteAt(1, game.boardTop + game.rows - 4, "press f5 to toggle skill");
  kit::WriteAt(1, game.boardTop + game.rows - 2, "press f10 to quit");
  kit::WriteAt(2, game.boardTop + game.rows, kTitle);
}

// Rewritten in full, so a shorter number leaves no trace of a longer one.
void DrawCounters() {
  kit::SetColor(game.colours.textColour);
  kit::WriteAt(1, game.boardTop + 2, "total bombs  : ");
  kit::WriteNumber(game.bombTotal, 4);
  kit::WriteAt(1, game.boardTop + 4, "defusers left: ");
  kit::WriteNumber(game.defusersLeft, 4);
  kit::WriteAt(1, game.boardTop + 6, "skill level: (");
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
