// The terminal's modes: saved at the start, raw while the program runs,
// and put back on every way out, a signal handler's included. This is the
// one place that sets them.
//
// The modes are the program's to take only while it is in front of the
// shell: continued in the background (after Ctrl-Z, `kill -CONT` or bg),
// the terminal and its modes are the shell's, and its line editor's modes
// must never be taken for the player's.
#pragma once

namespace kit {

// Saves the modes of whichever of the two descriptors is a terminal; with
// neither a terminal, the functions below do nothing.
void SaveTerminalModes(int inputFd, int outputFd);
// Saves them again, as the player may have changed them at the shell
// during a stop. Only in front (see WaitForForeground).
void ResaveTerminalModes();
// Whether the program's process group is the terminal's foreground group;
// also true where that cannot be told (no terminal, or one that is not
// the controlling terminal). Async-signal-safe.
bool InForeground();
// Returns once the program is in front, touching nothing of the terminal
// meanwhile: a program continued in the background waits there until the
// shell's fg.
void WaitForForeground();
// The keyboard raw: every key as it is typed, no echo, no line editing.
void EnterRawMode();
// The modes as they were saved. Async-signal-safe (tcsetattr alone), so
// the signal handlers that end the process call it too.
void RestoreTerminalModes();
// Drops what was typed on the terminal and not yet read, so that keys
// meant for the program never reach the shell after it. Nothing when the
// keyboard is not the terminal. Async-signal-safe.
void DiscardTypedInput();

}  // namespace kit
