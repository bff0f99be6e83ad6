#include "terminal_modes.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace kit {

namespace {

// Process-wide, as a signal handler restores them.
int terminalFd = -1;
bool keyboardIsTerminal = false;
termios savedModes{};
bool haveSavedModes = false;
// How often a program continued in the background looks whether it is in
// front again, should the shell's fg not continue it (zsh's fg of a job
// that runs sends no signal); a continue ends the wait at once.
constexpr int kForegroundPollMs = 100;

void SetModes(const termios& modes) { tcsetattr(terminalFd, TCSANOW, &modes); }

// The value that switches a control character off on this terminal.
cc_t QuitCharacterOff() {
  const long disable = fpathconf(terminalFd, _PC_VDISABLE);
  return disable < 0 ? cc_t{0} : static_cast<cc_t>(disable);
}

}  // namespace

void SaveTerminalModes(int inputFd, int outputFd) {
  // The modes belong to the terminal, whichever side of it is a terminal.
  keyboardIsTerminal = isatty(inputFd);
  terminalFd = keyboardIsTerminal ? inputFd : isatty(outputFd) ? outputFd : -1;
  WaitForForeground();
  haveSavedModes = terminalFd >= 0 && tcgetattr(terminalFd, &savedModes) == 0;
}

void ResaveTerminalModes() {
  if (haveSavedModes) tcgetattr(terminalFd, &savedModes);
}

bool InForeground() {
  if (terminalFd < 0) return true;
  const pid_t front = tcgetpgrp(terminalFd);
  return front < 0 || front == getpgrp();
}

void WaitForForeground() {
  // A signal (the continue of fg among them) cuts the wait short.
  while (!InForeground()) poll(nullptr, 0, kForegroundPollMs);
}

void EnterRawMode() {
  if (!haveSavedModes) return;
  termios raw = savedModes;
  // No line editing and no echo: the console edits and echoes typed lines
  // itself. IEXTEN off lets Ctrl-V and Ctrl-O through as keys.
  raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | IEXTEN);
  // ISIG stays on: Ctrl-C is the PC's Ctrl-Break (a flag the console acts
  // on at its next key read or write) and Ctrl-Z suspends. Ctrl-\ is an
  // ordinary key on the PC, so the quit character is switched off.
  raw.c_lflag |= ISIG;
  raw.c_cc[VQUIT] = QuitCharacterOff();
  // A signal character must not throw away output already written: on a
  // slow or stalled link that may be the very bytes that give the terminal
  // back.
  raw.c_lflag |= NOFLSH;
  // Enter arrives as 13 as on the PC; Ctrl-S and Ctrl-Q never freeze the
  // output; a break condition is not a signal.
  raw.c_iflag &= ~static_cast<tcflag_t>(ICRNL | INLCR | IGNCR | IXON | BRKINT |
                                        ISTRIP | INPCK);
  // The console sends its own line ends (CR LF) and positions.
  raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  raw.c_cflag |= CS8;
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  SetModes(raw);
}

void RestoreTerminalModes() {
  if (haveSavedModes) SetModes(savedModes);
}

void DiscardTypedInput() {
  if (keyboardIsTerminal) tcflush(terminalFd, TCIFLUSH);
}

}  // namespace kit
