#include "mines_board.h"
#include "mines_play.h"

namespace mines {

namespace {

// The answer to a status-row question is one key, not echoed. An extended
// key answers no with its leading 0, and its scan code then comes to the
// key loop as an ordinary key.
bool AskSure() {
  kit::ShowStatus("are you sure? ");
  const uint8_t answer = kit::GetKey();
  return answer == 'Y' || answer == 'y';
}

// A game is started without a question when none is running.
void NewGameKey() {
  if (game.running) {
    if (AskSure()) game.running = false;
    kit::ShowStatus("");
  }
  if (!game.running) StartNewGame();
}

void ActOnKey(uint8_t key) {
  if (!game.running) return;
  switch (key) {
    case ' ':
      RevealCell(static_cast<uint16_t>(game.cursorColumn + 1),
                 static_cast<uint16_t>(game.cursorRow + 1));
      MoveToCursorCell();
      break;
    case '`': MarkAll(); break;
    case '/': ToggleMark(); break;
    default: break;
  }
}

// The cursor never wraps and never leaves the board.
void MoveCursorKey(uint8_t scanCode) {
  if (!game.running) return;
  switch (scanCode) {
    case kit::scan::Up:
      if (game.cursorRow > 0) --game.cursorRow;
      break;
    case kit::scan::Down:
      if (game.cursorRow < game.rows - 1) ++game.cursorRow;
      break;
    case kit::scan::Left:
      if (game.cursorColumn > 0) --game.cursorColumn;
      break;
    case kit::scan::Right:
      if (game.cursorColumn < game.columns - 1) ++game.cursorColumn;
      break;
    case kit::scan::Home: game.cursorColumn = 0; break;
    case kit::scan::End:
      game.cursorColumn = static_cast<uint16_t>(game.columns - 1);
      break;
    case kit::scan::PgUp: game.cursorRow = 0; break;
    case kit::scan::PgDn:
      game.cursorRow = static_cast<uint16_t>(game.rows - 1);
      break;
    default: break;
  }
}

// Tells whether the player confirmed the quit.
bool ActOnScanCode(uint8_t scanCode) {
  switch (scanCode) {
    case kit::scan::F1: NewGameKey(); break;
    case kit::scan::F5:
      if (!game.running) {
        game.skillLevel = static_cast<uint16_t>((game.skillLevel + 1) % 10);
        DrawCounters();
      }
      break;
    case kit::scan::F10:
      if (AskSure()) return true;
      kit::ShowStatus("excellent!!!");
      break;
    default: MoveCursorKey(scanCode); break;
  }
  return false;
}

// A click on a board cell moves the cursor there and reveals the cell (the
// left button) or marks or unmarks it (the right), as the cursor keys and
// then Space or "/" would; a click anywhere else does nothing.
void ActOnClick(const kit::Click& click) {
  if (!game.running) return;
  const int column = click.column - game.boardLeft;
  const int row = click.row - game.boardTop;
  if (column < 0 || column >= game.columns || row < 0 || row >= game.rows) {
    return;
  }
  game.cursorColumn = static_cast<uint16_t>(column);
  game.cursorRow = static_cast<uint16_t>(row);
  ActOnKey(click.right ? '/' : ' ');
}

}  // namespace

void RunKeyLoop() {
  for (;;) {
    DrawCounters();
    ShowKeyHint();
    MoveToCursorCell();
    const kit::KeyOrClick input = kit::GetKeyOrClick();
    if (input.click) {
      ActOnClick(*input.click);
    } else if (input.key != 0) {
      ActOnKey(input.key);
    } else if (ActOnScanCode(kit::GetKey())) {
      return;
    }
  }
}

}  // namespace mines
