/*
 * Runs the menus, draws the fixed parts of the playing screen once, then leaves everything to the
 * key loop until the player quits.
 */
#include "mines_program.h"

#include "mines_play.h"
#include "mines_state.h"
#include "screen_places.h"

namespace mines {

const kit::ProgramDescription kDescription{
    .bannerTitle = "mirtz - a kaboomer clone.  version 1.0.1",
    .goodbyeLine = "*** the game is done.  goodbye.",
    .endGameResetsScreen = true,
    .statusStyle = kit::StatusStyle::Plain,
    .smallWindowLayout = SmallWindowLayout,
    .mouse = true,
};

void RunProgram() {
  kit::ShowBanner();
  game.skillLevel = 4;
  game.running = false;
  ChooseColours();
  ChooseBoardSize();
  kit::SetScreenMode(50);
  kit::SetColor(game.colours.frameColour);
  // Needs the size and place set by ChooseBoardSize. The corner lies one cell outside the board,
  // but the size passed is the board's own.
  const kit::ScreenArea frame = place::Frame();
  kit::DrawFrame(static_cast<uint16_t>(frame.column),
                 static_cast<uint16_t>(frame.row), game.columns, game.rows);
  DrawSideText();
  RunKeyLoop();
  kit::EndGame();
}

}  // namespace mines
