#include "chase_program.h"

#include "chase_play.h"
#include "chase_state.h"
#include "city_map.h"
#include "coordinate_pool.h"
#include "gauges.h"
#include "introduction.h"
#include "side_panel.h"
#include "small_window_layout.h"

namespace chase {

const kit::ProgramDescription kDescription = {
    .bannerTitle =
        "pelmindo - a classic chinese game mixed with a zarvo pasttime.\n"
        "              version 0.4.2-beta",
    .goodbyeLine = "*** the game is done.  goodbye.",
    .endGameResetsScreen = true,
    .statusStyle = kit::StatusStyle::Prefixed,
    .smallWindowLayout = SmallWindowLayout,
};

namespace {
constexpr uint8_t kBaseColor = 9;

void PreparePool() {
  kit::NewLine();
  kit::WriteText("initializing random data ..");
  kit::NewLine();
  BuildCoordinatePool();
  // The cursor counts from 1 to 7500 and starts the program at 0, so it must be set before the
  // first coordinate is taken.
  poolCursor = static_cast<uint16_t>(kit::RandomBelow(kPoolSize) + 1);
  kit::WriteText("done.");
  kit::NewLine();
  kit::NewLine();
}
}  // namespace

void RunProgram() {
  // The only reseed of the program: every later draw follows from it.
  kit::Reseed();
  kit::ShowBanner();
  PreparePool();
  kit::WriteText("do you want to read the introduction ");
  if (kit::AskYesNo()) ShowIntroduction();
  kit::SetScreenMode(50);
  state.baseColor = kBaseColor;
  state.skill = kStartSkill;
  state.petrolUse = 0;
  state.coffeeUse = 0;
  DrawCity();
  DrawPanel();
  DrawGauges();
  // Until the first chase the window keeps the player's start in view, and
  // the cursor waits there, on an empty street, hiding nothing.
  kit::KeepInView(1 + kScreenColumnOffset, 1 + kScreenRowOffset);
  RunChase();
  kit::EndGame();
}

}  // namespace chase
