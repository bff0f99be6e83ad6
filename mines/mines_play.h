// The program around the board: the start-up menus, the playing screen and
// the key loop.
#pragma once

#include "console_kit.h"

namespace mines {

// The color-scheme menu; fills game.colours.
void ChooseColours();
// The board-size menu; sets the board's size and its place on the screen.
void ChooseBoardSize();

// The two titles on the frame and the three key-help lines.
void DrawSideText();
// While no game runs, the keys that start one and that quit, for a window
// that leaves out the key help; taken away while a game runs.
void ShowKeyHint();
// Takes the hint away at once, as a new game begins to place its bombs.
void TakeKeyHintAway();
// The bomb and defuser counters and the skill line.
void DrawCounters();
// Blanks the inside of the frame.
void ClearBoardArea();
// Draws every board cell as hidden.
void DrawHiddenBoard();

// How a window smaller than 80 by 50 shows the playing screen.
kit::SmallWindowLayout SmallWindowLayout(int windowColumns, int windowRows);

void StartNewGame();
// Reads and acts on keys until the player confirms the quit.
void RunKeyLoop();

}  // namespace mines
