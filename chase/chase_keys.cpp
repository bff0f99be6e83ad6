/*
 * Turns key presses into changes to the chase. A plain key waits or buys, while an extended key
 * arrives as a 0 followed by a scan code that picks a game control or a step. Results go back to
 * RunChase through shared flags: state.running says a chase is on, loop.moved that a move was made
 * and loop.quit that the loop must end.
 */
#include "chase_keys.h"

#include "chase_play.h"
#include "chase_state.h"
#include "city_map.h"
#include "player_moves.h"
#include "shops.h"
#include "side_panel.h"

namespace chase {

namespace {
// Shows the question on the status row and takes the answer there.
bool Confirm(std::string_view question) {
  kit::ShowStatus(question);
  return kit::AskYesNoOnStatusRow();
}

// A yes clears state.running, so the second test starts the new game; a no leaves it set and the
// chase goes on.
void NewGameKey() {
  if (state.running) {
    if (Confirm("start new game: are you sure? ")) state.running = false;
    kit::ShowStatus("");
  }
  if (!state.running) StartGame(state.skill != kKopSkill);
}

void NextLevelKey() {
  // The kop skill, 12, is stopped here too, so the stocked start below only runs at skills 1 to
  // 11.
  if (state.running || state.skill >= kTopSkill) return;
  ++state.skill;
  ShowSkill();
  StartGame(true);
}

void SkillKey() {
  if (state.running) return;
  ++state.skill;
  // Skill 11 goes to 12 and wraps to 0, so this key never lands on the kop skill; pressed at 12 it
  // also gives 0.
  if (state.skill > kTopSkill) state.skill = 0;
  ShowSkill();
}

void KopSkillKey() {
  if (state.running || state.skill % 2 == 0) return;
  state.skill = kKopSkill;
  ShowSkill();
}

void StopKey() {
  if (!state.running) return;
  if (Confirm("stop game: are you sure? ")) state.running = false;
  kit::ShowStatus("");
}

void QuitKey() {
  if (Confirm("quit to dos: are you sure? ")) {
    loop.quit = true;
  } else {
    kit::ShowStatus("");
  }
}

bool PlayerMayEnter(int x, int y) { return CellAt(x, y) < cell::PlayerLimit; }

// No step and no tunnel hop once a chase has ended.
void StepKey(int dx, int dy) {
  if (!state.running) return;
  const int x = state.playerX + dx;
  const int y = state.playerY + dy;
  // The bounds are tested first, so CellAt is not asked for column 0 or 58 when the player stands
  // at an edge.
  if (InsideCity(x, y) && PlayerMayEnter(x, y)) {
    MovePlayer(dx, dy);
    return;
  }
  if (dx < 0 && CanHopTo(TunnelEnd::Right)) TunnelHop(TunnelEnd::Right);
  if (dx > 0 && CanHopTo(TunnelEnd::Left)) TunnelHop(TunnelEnd::Left);
}

void ActOnScanCode(uint8_t scanCode) {
  switch (scanCode) {
    case kit::scan::F1: NewGameKey(); break;
    case kit::scan::F2: NextLevelKey(); break;
    case kit::scan::F3: ShowNeighbourCodes(); break;
    case kit::scan::F5: SkillKey(); break;
    case kit::scan::F8: KopSkillKey(); break;
    case kit::scan::F9: StopKey(); break;
    case kit::scan::F10: QuitKey(); break;
    case kit::scan::Up: StepKey(0, -1); break;
    case kit::scan::Down: StepKey(0, 1); break;
    case kit::scan::Left: StepKey(-1, 0); break;
    case kit::scan::Right: StepKey(1, 0); break;
    default: break;
  }
}
}  // namespace

void ActOnKey(uint8_t key) {
  switch (key) {
    case 0: ActOnScanCode(kit::GetKey()); break;
    case ' ': loop.moved = true; break;
    case 'b': BuyOffer(); break;
    default: break;
  }
}

void ActOnKeysWhileTankEmpty() {
  while (kit::KeyPressed()) {
    const uint8_t key = kit::GetKey();
    if (key == 'b' && state.shopOffer != NoOffer) {
      BuyOffer();
      return;
    }
    if (key != 0) continue;
    // The second byte must be read even for a key that is dropped, or the next round would take
    // the scan code for a plain key.
    const uint8_t scanCode = kit::GetKey();
    if (scanCode == kit::scan::F1 || scanCode == kit::scan::F9 ||
        scanCode == kit::scan::F10) {
      ActOnScanCode(scanCode);
      return;
    }
  }
}

}  // namespace chase
