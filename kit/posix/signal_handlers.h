// The terminal device's signal side: what Ctrl-C, Ctrl-Z, a resize and a
// continue record for the device, the wake pipe that ends its waits, and
// the bytes that give the terminal back when a signal ends the process.
#pragma once

#include <cstddef>
#include <string_view>

namespace kit {

// The most bytes a handler can give back with: room for the longest way
// out of the picture with the window's old size, and then some.
inline constexpr size_t kGiveBackRoom = 256;

// Installs the handlers; emergencyFd is where the give-back bytes go.
void InstallSignalHandlers(int emergencyFd);
// The default actions again, once the terminal has been given back; Ctrl-C
// alone keeps setting its flag, so it cannot end the process.
void UninstallSignalHandlers();
// Holds back every signal that would end the process, while the device
// gives the terminal back, and lets the held ones through again.
void BlockEndingSignals();
void UnblockEndingSignals();

// The bytes a handler writes should the process end now: the device keeps
// them up to date, so a handler need not build them. Bytes longer than
// kGiveBackRoom are refused whole (false), never cut within a sequence:
// the handlers keep the bytes set before.
bool SetEmergencyBytes(std::string_view bytes);
// The terminal has been given back: the handlers and the exit need not.
void DisarmEmergencyRestore();

// Ctrl-C (the PC's Ctrl-Break) was pressed; it stays pressed.
bool BreakPressed();
// The device ends the wait as on Ctrl-C (when the keyboard is gone).
void PressBreak();
// Whether each happened since last taken, clearing it.
bool TakeSuspendRequest();
bool TakeContinued();
bool TakeResize();
// Whether a resize was reported, leaving it for TakeResize.
bool ResizeSignalled();

// Stops the process as Ctrl-Z would; returns once it is continued.
void StopProcess();

// Readable after a signal came: a wait watches it, so a signal that comes
// just before the wait begins still ends it.
int WakeDescriptor();
// Empties the wake pipe once a wait has seen it.
void DrainWakes();

}  // namespace kit
