#include "terminal_device.h"

#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>

#include "command_line.h"
#include "escape_sequences.h"

namespace kit {

namespace {

// ------------------------------------------------------------- signal side
// Handlers only record what happened and wake the wait; the device acts on
// it at its next call. The exceptions are the signals that end the process,
// whose handlers give the terminal back with write() and tcsetattr() alone.

volatile sig_atomic_t breakPressed = 0;
volatile sig_atomic_t windowResized = 0;
volatile sig_atomic_t suspendAsked = 0;
volatile sig_atomic_t continued = 0;
int wakePipe[2] = {-1, -1};

int terminalFd = -1;
int emergencyFd = -1;
termios savedModes{};
bool haveSavedModes = false;
// The bytes that give the terminal back, kept up to date by the device so
// a handler need not build them: two buffers, the one in use named by its
// index, so a handler never sees one half written.
struct EmergencyBytes {
  char bytes[160];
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

void EmergencyRestore() {
  if (emergencyDone) return;
  emergencyDone = 1;
  const EmergencyBytes& restore = emergency[emergencyIndex];
  if (emergencyFd >= 0 && restore.length > 0) {
    (void)!write(emergencyFd, restore.bytes, restore.length);
  }
  if (haveSavedModes) tcsetattr(terminalFd, TCSANOW, &savedModes);
}

// SIGTERM, SIGHUP, SIGQUIT and the crash signals: the terminal back, then
// the signal's own end.
void OnFatal(int signal) {
  EmergencyRestore();
  ::signal(signal, SIG_DFL);
  raise(signal);
}

void AtExit() { EmergencyRestore(); }

void Install(int signal, void (*handler)(int), int flags) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = flags;
  sigaction(signal, &action, nullptr);
}

constexpr int kFatalSignals[] = {SIGTERM, SIGHUP,  SIGQUIT, SIGSEGV,
                                 SIGBUS,  SIGFPE,  SIGILL,  SIGABRT};

// ---------------------------------------------------------------- the clock

constexpr long kNanos = 1000000000L;
constexpr long kFrameRate = 70;
constexpr int kBlinkFrames = 16;  // 16 frames shown, 16 blank

timespec Monotonic() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now;
}

int64_t NanosBetween(const timespec& from, const timespec& to) {
  return (to.tv_sec - from.tv_sec) * int64_t{kNanos} +
         (to.tv_nsec - from.tv_nsec);
}

timespec After(const timespec& from, int64_t nanos) {
  const int64_t total = from.tv_nsec + nanos;
  timespec result{};
  result.tv_sec = from.tv_sec + static_cast<time_t>(total / kNanos);
  result.tv_nsec = static_cast<long>(total % kNanos);
  if (result.tv_nsec < 0) {
    result.tv_nsec += kNanos;
    --result.tv_sec;
  }
  return result;
}

bool Before(const timespec& a, const timespec& b) {
  return NanosBetween(a, b) > 0;
}

// The start of frame n of the 70 Hz clock, in nanoseconds from its epoch.
int64_t FrameStart(int64_t frame) {
  return (frame * kNanos + kFrameRate - 1) / kFrameRate;
}

bool LooksLikeUtf8(const char* name) {
  if (name == nullptr) return false;
  std::string lower;
  for (const char* p = name; *p; ++p) {
    lower += static_cast<char>(*p >= 'A' && *p <= 'Z' ? *p + 32 : *p);
  }
  return lower.find("utf-8") != std::string::npos ||
         lower.find("utf8") != std::string::npos;
}

}  // namespace

// ------------------------------------------------------------------ device

TerminalTraits TerminalDevice::DetectTraits() {
  TerminalTraits traits;
  const char* locale = std::setlocale(LC_CTYPE, "");
  traits.utf8 = locale != nullptr && LooksLikeUtf8(nl_langinfo(CODESET));
  if (!traits.utf8) {
    // A UTF-8 locale that is not installed still says what the terminal
    // speaks; the first of these that is set decides, as for the C library.
    for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
      const char* value = std::getenv(name);
      if (value != nullptr && *value != '\0') {
        traits.utf8 = LooksLikeUtf8(value);
        break;
      }
    }
  }
  // The Linux console declares eight colours: bright ones are bold.
  const char* term = std::getenv("TERM");
  traits.brightAsBold = term != nullptr && std::strcmp(term, "linux") == 0;
  return traits;
}

TerminalDevice::TerminalDevice(int inputFd, int outputFd,
                               TerminalTraits traits)
    : inputFd_(inputFd),
      outputFd_(outputFd),
      traits_(traits),
      presenter_(traits),
      decoder_(traits.utf8) {
  epoch_ = Monotonic();
  ReadWindowSize();
  originalWindow_ = window_;
}

TerminalDevice::~TerminalDevice() { Restore(); }

void TerminalDevice::EnterRawMode() {
  if (!haveSavedModes) return;
  termios raw = savedModes;
  // No line editing and no echo: the console edits and echoes typed lines
  // itself. IEXTEN off lets Ctrl-V and Ctrl-O through as keys.
  raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | IEXTEN);
  // ISIG stays on: Ctrl-C is the PC's Ctrl-Break (a flag the console acts
  // on at its next key read or write), Ctrl-Z suspends, Ctrl-\ quits.
  raw.c_lflag |= ISIG;
  // Enter arrives as 13 as on the PC; Ctrl-S and Ctrl-Q never freeze the
  // output; a break condition is not a signal.
  raw.c_iflag &= ~static_cast<tcflag_t>(ICRNL | INLCR | IGNCR | IXON | BRKINT |
                                        ISTRIP | INPCK);
  // The console sends its own line ends (CR LF) and positions.
  raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  raw.c_cflag |= CS8;
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  tcsetattr(terminalFd, TCSANOW, &raw);
}

void TerminalDevice::Start() {
  if (started_) return;
  started_ = true;
  if (pipe(wakePipe) == 0) {
    for (int fd : wakePipe) {
      fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
      fcntl(fd, F_SETFD, FD_CLOEXEC);
    }
  }
  // The modes belong to the terminal, whichever side of it is a terminal.
  terminalFd = isatty(inputFd_) ? inputFd_ : isatty(outputFd_) ? outputFd_ : -1;
  emergencyFd = outputFd_;
  haveSavedModes = terminalFd >= 0 && tcgetattr(terminalFd, &savedModes) == 0;
  UpdateEmergencyBytes();
  Install(SIGINT, OnBreak, 0);
  Install(SIGWINCH, OnResize, SA_RESTART);
  Install(SIGTSTP, OnSuspend, SA_RESTART);
  Install(SIGCONT, OnContinue, SA_RESTART);
  stack_t stack{};
  stack.ss_sp = signalStack;
  stack.ss_size = sizeof signalStack;
  sigaltstack(&stack, nullptr);
  for (int signal : kFatalSignals) {
    Install(signal, OnFatal, SA_RESETHAND | SA_NODEFER | SA_ONSTACK);
  }
  std::atexit(AtExit);
  EnterRawMode();
}

void TerminalDevice::UpdateEmergencyBytes() {
  std::string bytes;
  bytes += esc::kEndSynchronized;
  bytes += esc::kResetAttributes;
  bytes += esc::kShowCursor;
  if (presenter_.InPicture()) {
    bytes += esc::kAutowrapOn;
    bytes += esc::kLeaveAlternateScreen;
  }
  bytes += WindowSizeUndo();
  const int next = 1 - emergencyIndex;
  std::memcpy(emergency[next].bytes, bytes.data(), bytes.size());
  emergency[next].length = bytes.size();
  std::atomic_signal_fence(std::memory_order_seq_cst);
  emergencyIndex = next;
}

// The window back to its size from before the switch to 50 rows, if the
// terminal honoured the request to become 80 by 50.
std::string TerminalDevice::WindowSizeUndo() const {
  if (!askedForSize_ || !(window_ == WindowSize{80, 50}) ||
      originalWindow_ == window_) {
    return {};
  }
  return esc::ResizeWindow(originalWindow_.rows, originalWindow_.columns);
}

void TerminalDevice::Restore(std::string_view lastWords) {
  if (!started_ || restored_) return;
  restored_ = true;
  std::string out;
  const bool wasInPicture = presenter_.InPicture();
  presenter_.Leave(out);
  if (wasInPicture && !lastWords.empty()) {
    // The message that ended the program stood in the picture, which is
    // gone now: it is repeated on the terminal's own screen.
    out += lastWords;
    out += "\r\n";
  }
  // Only what the program changed is put back, so a program that wrote
  // plain text leaves nothing but its text.
  presenter_.ResetRendition(out);
  out += WindowSizeUndo();
  Write(out);
  emergencyDone = 1;
  if (haveSavedModes) tcsetattr(terminalFd, TCSANOW, &savedModes);
  Install(SIGINT, SIG_DFL, 0);
  Install(SIGTSTP, SIG_DFL, 0);
  for (int signal : kFatalSignals) Install(signal, SIG_DFL, 0);
}

void TerminalDevice::Write(const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(outputFd_, bytes.data() + done, bytes.size() - done);
    if (n > 0) {
      done += static_cast<size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && errno == EAGAIN) {
      pollfd out{outputFd_, POLLOUT, 0};
      poll(&out, 1, 100);
    } else {
      return;  // the terminal is gone; nothing more can be shown
    }
  }
}

void TerminalDevice::ReadWindowSize() {
  winsize size{};
  if (ioctl(outputFd_, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 &&
      size.ws_row > 0) {
    window_ = WindowSize{size.ws_col, size.ws_row};
  }
}

// On the switch to 50 rows the window is asked, once, to become 80 by 50.
void TerminalDevice::AskForFullSize(Screen& screen) {
  if (askedForSize_ || screen.Rows() != 50 || presenter_.InPicture()) return;
  askedForSize_ = true;
  originalWindow_ = window_;
  if (window_.columns >= 80 && window_.rows >= 50) return;
  Write(esc::ResizeWindow(50, 80));
  // A terminal that honours it reports the new size with SIGWINCH; give it
  // a moment so the first picture need not be the notice.
  timespec deadline = After(Monotonic(), 100 * 1000000L);
  while (!windowResized && WaitForInput(&deadline, false)) {
  }
  windowResized = 0;
  ReadWindowSize();
}

void TerminalDevice::Suspend(Screen& screen) {
  std::string out;
  presenter_.Leave(out);
  presenter_.ResetRendition(out);
  Write(out);
  if (haveSavedModes) tcsetattr(terminalFd, TCSANOW, &savedModes);
  UpdateEmergencyBytes();
  Install(SIGTSTP, SIG_DFL, 0);
  raise(SIGTSTP);
  // Running again: the shell may have changed the modes meanwhile.
  Install(SIGTSTP, OnSuspend, SA_RESTART);
  if (haveSavedModes) tcgetattr(terminalFd, &savedModes);
  EnterRawMode();
  continued = 0;
  ReadWindowSize();
  presenter_.Forget();
  (void)screen;
}

void TerminalDevice::HandleSignals(Screen& screen) {
  if (suspendAsked) {
    suspendAsked = 0;
    Suspend(screen);
  }
  if (continued) {
    // Stopped and continued from outside: take the keyboard back and
    // repaint, as after a suspend.
    continued = 0;
    EnterRawMode();
    presenter_.Forget();
  }
  if (windowResized) {
    windowResized = 0;
    ReadWindowSize();
    presenter_.Forget();
    UpdateEmergencyBytes();
  }
}

bool TerminalDevice::BlinkVisible(const timespec& now) const {
  const int64_t frame = NanosBetween(epoch_, now) * kFrameRate / kNanos;
  return (frame / kBlinkFrames) % 2 == 0;
}

timespec TerminalDevice::NextBlinkToggle(const timespec& now) const {
  const int64_t frame = NanosBetween(epoch_, now) * kFrameRate / kNanos;
  const int64_t next = (frame / kBlinkFrames + 1) * kBlinkFrames;
  return After(epoch_, FrameStart(next));
}

bool TerminalDevice::Blinking(const Screen& screen) const {
  return presenter_.InPicture() && !NoticeShown() && screen.Rows() == 50 &&
         screen.AnyBlinking();
}

void TerminalDevice::Present(Screen& screen) {
  HandleSignals(screen);
  AskForFullSize(screen);
  const timespec now = Monotonic();
  std::string out;
  presenter_.Update(screen, BlinkVisible(now), window_, out);
  screen.TakeChanged();
  if (out.empty()) return;
  // The restore must already know the regime these bytes switch to, should
  // a signal end the program while they are written.
  UpdateEmergencyBytes();
  Write(out);
  // Only a present that sent something holds back the next one; so the
  // first write after a wait always shows at once.
  lastPresent_ = now;
}

void TerminalDevice::Changed(Screen& screen) {
  // While the program computes, what it wrote shows within one frame.
  if (screen.HasChanged() &&
      NanosBetween(lastPresent_, Monotonic()) >= kNanos / kFrameRate) {
    Present(screen);
  }
}

bool TerminalDevice::WaitForInput(const timespec* deadline, bool watchInput) {
  pollfd fds[2] = {{wakePipe[0], POLLIN, 0}, {inputFd_, POLLIN, 0}};
  const nfds_t count = watchInput && !inputClosed_ ? 2 : 1;
  timespec timeout{};
  if (deadline != nullptr) {
    const int64_t left = NanosBetween(Monotonic(), *deadline);
    if (left <= 0) return false;
    timeout = After(timespec{}, left);
  }
  const int ready = ppoll(fds, count, deadline ? &timeout : nullptr, nullptr);
  if (fds[0].revents & POLLIN) {
    char drain[64];
    while (read(wakePipe[0], drain, sizeof drain) > 0) {
    }
  }
  return ready != 0;
}

// Keys wait while the window is too small for the picture.
bool TerminalDevice::NoticeShown() const {
  return presenter_.InPicture() && (window_.columns < 80 || window_.rows < 50);
}

void TerminalDevice::TakeInput() {
  pollfd input{inputFd_, POLLIN, 0};
  if (inputClosed_ || poll(&input, 1, 0) <= 0) {
    if (decoder_.Pending() &&
        !Before(Monotonic(), After(lastByte_, kEscapeWaitMs * 1000000L))) {
      std::vector<Key> decoded;
      decoder_.Timeout(decoded);
      keys_.insert(keys_.end(), decoded.begin(), decoded.end());
    }
    return;
  }
  uint8_t bytes[4096];
  const ssize_t n = read(inputFd_, bytes, sizeof bytes);
  if (n > 0) {
    std::vector<Key> decoded;
    for (ssize_t i = 0; i < n; ++i) decoder_.Feed(bytes[i], decoded);
    keys_.insert(keys_.end(), decoded.begin(), decoded.end());
    lastByte_ = Monotonic();
  } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
    inputClosed_ = true;
  }
}

bool TerminalDevice::KeyWaiting(Screen& screen) {
  Present(screen);
  TakeInput();
  return !keys_.empty() && !NoticeShown();
}

std::optional<Key> TerminalDevice::ReadKey(Screen& screen) {
  for (;;) {
    Present(screen);
    if (breakPressed) return std::nullopt;
    if (!keys_.empty() && !NoticeShown()) {
      const Key key = keys_.front();
      keys_.pop_front();
      return key;
    }
    if (inputClosed_) {
      // No keyboard any more: nothing can ever answer, so the program
      // ends as on Ctrl-Break.
      breakPressed = 1;
      return std::nullopt;
    }
    timespec deadline{};
    const timespec* until = nullptr;
    if (decoder_.Pending()) {
      deadline = After(lastByte_, kEscapeWaitMs * 1000000L);
      until = &deadline;
    } else if (Blinking(screen)) {
      deadline = NextBlinkToggle(Monotonic());
      until = &deadline;
    }
    WaitForInput(until, true);
    TakeInput();
  }
}

bool TerminalDevice::BreakRequested() { return breakPressed; }

void TerminalDevice::DiscardKeys() {
  keys_.clear();
  decoder_ = KeyDecoder(traits_.utf8);
  if (terminalFd >= 0) tcflush(terminalFd, TCIFLUSH);
}

void TerminalDevice::SleepUntil(Screen& screen, const timespec& deadline) {
  Present(screen);
  for (;;) {
    const timespec now = Monotonic();
    if (!Before(now, deadline)) return;
    timespec until = deadline;
    if (Blinking(screen)) {
      const timespec toggle = NextBlinkToggle(now);
      if (Before(toggle, until)) until = toggle;
    }
    WaitForInput(&until, false);
    Present(screen);
  }
}

void TerminalDevice::SleepMs(Screen& screen, uint16_t milliseconds) {
  SleepUntil(screen, After(Monotonic(), int64_t{milliseconds} * 1000000));
}

void TerminalDevice::WaitFrame(Screen& screen) {
  const int64_t frame =
      NanosBetween(epoch_, Monotonic()) * kFrameRate / kNanos + 1;
  SleepUntil(screen, After(epoch_, FrameStart(frame)));
}

ClockReading TerminalDevice::TimeOfDay(Screen& screen) {
  Changed(screen);
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  tm local{};
  localtime_r(&now.tv_sec, &local);
  return ClockReading{static_cast<uint8_t>(local.tm_hour),
                      static_cast<uint8_t>(local.tm_min),
                      static_cast<uint8_t>(local.tm_sec),
                      static_cast<uint8_t>(now.tv_nsec / 10000000)};
}

void TerminalDevice::WaitForClockChange(Screen& screen,
                                        const ClockReading& from) {
  Present(screen);
  while (TimeOfDay(screen) == from) {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    // Until just past the next hundredth of the wall clock.
    const int64_t left = 10000000 - now.tv_nsec % 10000000 + 20000;
    SleepUntil(screen, After(Monotonic(), left));
  }
}

void TerminalDevice::Exit(Screen& screen, int code,
                          std::string_view lastWords) {
  Present(screen);
  Restore(lastWords);
  std::exit(code);
}

// ------------------------------------------------------------------- start

void RunOnTerminal(int argc, char** argv, const ProgramDescription& description,
                   ProgramMain program) {
  static TerminalDevice device(STDIN_FILENO, STDOUT_FILENO,
                               TerminalDevice::DetectTraits());
  device.Start();
  InstallConsole(device, description, JoinArguments(argc, argv));
  program();
  ExitProgram(1);
}

}  // namespace kit
