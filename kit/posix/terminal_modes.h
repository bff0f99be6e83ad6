// The terminal's modes: saved at the start, raw while the program runs,
// and put back on every way out, a signal handler's included. This is the
// one place that sets them.
#pragma once

namespace kit {

// Saves the modes of whichever of the two descriptors is a terminal; with
// neither a terminal, the functions below do nothing.
void SaveTerminalModes(int inputFd, int outputFd);
// Saves them again, as the shell may have changed them during a stop.
void ResaveTerminalModes();
// The keyboard raw: every key as it is typed, no echo, no line editing.
void EnterRawMode();
// The modes as they were saved. Async-signal-safe (tcsetattr alone), so
// the signal handlers that end the process call it too.
void RestoreTerminalModes();
// Drops what was typed and not yet read.
void DiscardTypedInput();

}  // namespace kit
