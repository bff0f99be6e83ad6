// Everything a signal handler runs is in this file, under these rules:
//   - only async-signal-safe calls: write, raise, signal, sigprocmask, and
//     tcgetpgrp, getpgrp, tcsetattr and tcflush by way of terminal_modes.h;
//     no allocation, no locks, no stdio;
//   - what a handler shares with the program is a volatile sig_atomic_t,
//     or is published by one such index after a signal fence, so a handler
//     never sees a half-written value;
//   - errno is saved and put back by every handler that may return.
// The handlers of signals that do not end the process only record what
// happened and wake the device's wait; the device acts at its next call.
// The handlers of signals that end it give the terminal back with the
// bytes prepared for them, then let the signal do its own end.
#include "signal_handlers.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "terminal_modes.h"

namespace kit {

namespace {

volatile sig_atomic_t breakPressed = 0;
volatile sig_atomic_t windowResized = 0;
volatile sig_atomic_t suspendAsked = 0;
volatile sig_atomic_t continued = 0;
int wakePipe[2] = {-1, -1};

int emergencyFd = -1;
// Two buffers, the one in use named by its index, so a handler never sees
// one half written.
struct EmergencyBytes {
  char bytes[kGiveBackRoom];
  size_t length;
};
EmergencyBytes emergency[2];
volatile sig_atomic_t emergencyIndex = 0;
volatile sig_atomic_t emergencyDone = 0;
// A stack of its own for the crash handlers, so that even a stack overflow
// gives the terminal back.
alignas(16) char signalStack[64 * 1024];

void Wake() {
  const int saved = errno;
  const char byte = 0;
  if (wakePipe[1] >= 0) (void)!write(wakePipe[1], &byte, 1);
  errno = saved;
}

void OnBreak(int) {
  breakPressed = 1;
  Wake();
}
void OnResize(int) {
  windowResized = 1;
  Wake();
}
void OnSuspend(int) {
  suspendAsked = 1;
  Wake();
}
void OnContinue(int) {
  continued = 1;
  Wake();
}

// In the background the terminal is the shell's, given back at the stop:
// nothing is written to it and its modes are left alone.
void EmergencyRestore() {
  if (emergencyDone) return;
  emergencyDone = 1;
  if (!InForeground()) return;
  const EmergencyBytes& restore = emergency[emergencyIndex];
  if (emergencyFd >= 0 && restore.length > 0) {
    (void)!write(emergencyFd, restore.bytes, restore.length);
  }
  RestoreTerminalModes();
  DiscardTypedInput();
}

// The signals whose default action ends the process and whose handler
// gives the terminal back first.
constexpr int kFatalSignals[] = {SIGTERM, SIGHUP, SIGQUIT, SIGPIPE, SIGSEGV,
                                 SIGBUS,  SIGFPE, SIGILL,  SIGABRT};

// Every signal that could end the process while the terminal is being
// given back: they wait, blocked, until it is done.
sigset_t EndingSignals() {
  sigset_t set;
  sigemptyset(&set);
  for (int signal : kFatalSignals) sigaddset(&set, signal);
  sigaddset(&set, SIGINT);
  return set;
}

// SIGTERM, SIGHUP, SIGQUIT, SIGPIPE and the crash signals: the terminal
// back, then the signal's own end. The handler runs with every ending
// signal blocked, so a burst of them, or a second kind, cannot end the
// process halfway through; this one signal alone is let through again, with
// its default action, to end it.
void OnFatal(int signal) {
  EmergencyRestore();
  ::signal(signal, SIG_DFL);
  sigset_t self;
  sigemptyset(&self);
  sigaddset(&self, signal);
  raise(signal);
  sigprocmask(SIG_UNBLOCK, &self, nullptr);
}

void AtExit() { EmergencyRestore(); }

// A descriptor above the three standard ones, so that a program started
// with one of them closed never finds its own pipe there.
int AboveStandardDescriptors(int fd) {
  if (fd > STDERR_FILENO) return fd;
  const int moved = fcntl(fd, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
  close(fd);
  return moved;
}

void Install(int signal, void (*handler)(int), int flags,
             const sigset_t& blocked) {
  struct sigaction action {};
  action.sa_handler = handler;
  action.sa_mask = blocked;
  action.sa_flags = flags;
  sigaction(signal, &action, nullptr);
}

void Install(int signal, void (*handler)(int), int flags) {
  sigset_t none;
  sigemptyset(&none);
  Install(signal, handler, flags, none);
}

}  // namespace

void InstallSignalHandlers(int fd) {
  if (pipe(wakePipe) == 0) {
    for (int& end : wakePipe) {
      end = AboveStandardDescriptors(end);
      fcntl(end, F_SETFL, fcntl(end, F_GETFL) | O_NONBLOCK);
      fcntl(end, F_SETFD, FD_CLOEXEC);
    }
  }
  emergencyFd = fd;
  Install(SIGINT, OnBreak, 0);
  Install(SIGWINCH, OnResize, SA_RESTART);
  Install(SIGTSTP, OnSuspend, SA_RESTART);
  Install(SIGCONT, OnContinue, SA_RESTART);
  stack_t stack{};
  stack.ss_sp = signalStack;
  stack.ss_size = sizeof signalStack;
  sigaltstack(&stack, nullptr);
  for (int signal : kFatalSignals) {
    Install(signal, OnFatal, SA_ONSTACK, EndingSignals());
  }
  std::atexit(AtExit);
}

// Ctrl-C keeps its handler to the very end: once the program is on its way
// out with exit code 255 (or any other), a further Ctrl-C only sets the
// flag again and cannot turn the exit into a death by SIGINT.
void UninstallSignalHandlers() {
  Install(SIGTSTP, SIG_DFL, 0);
  for (int signal : kFatalSignals) Install(signal, SIG_DFL, 0);
}

void BlockEndingSignals() {
  const sigset_t set = EndingSignals();
  sigprocmask(SIG_BLOCK, &set, nullptr);
}

void UnblockEndingSignals() {
  const sigset_t set = EndingSignals();
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
}

bool SetEmergencyBytes(std::string_view bytes) {
  const int next = 1 - emergencyIndex;
  if (bytes.size() > sizeof emergency[next].bytes) return false;
  std::memcpy(emergency[next].bytes, bytes.data(), bytes.size());
  emergency[next].length = bytes.size();
  std::atomic_signal_fence(std::memory_order_seq_cst);
  emergencyIndex = next;
  return true;
}

void DisarmEmergencyRestore() { emergencyDone = 1; }

bool BreakPressed() { return breakPressed; }
void PressBreak() { breakPressed = 1; }

bool TakeSuspendRequest() {
  if (!suspendAsked) return false;
  suspendAsked = 0;
  return true;
}

bool TakeContinued() {
  if (!continued) return false;
  continued = 0;
  return true;
}

bool TakeResize() {
  if (!windowResized) return false;
  windowResized = 0;
  return true;
}

bool ResizeSignalled() { return windowResized; }

void StopProcess() {
  Install(SIGTSTP, SIG_DFL, 0);
  raise(SIGTSTP);
  Install(SIGTSTP, OnSuspend, SA_RESTART);
}

int WakeDescriptor() { return wakePipe[0]; }

void DrainWakes() {
  char drain[64];
  while (read(wakePipe[0], drain, sizeof drain) > 0) {
  }
}

}  // namespace kit
