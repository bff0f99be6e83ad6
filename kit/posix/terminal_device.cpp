#include "terminal_device.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "command_line.h"
#include "escape_sequences.h"
#include "frame_clock.h"
#include "signal_handlers.h"
#include "startup_questions.h"
#include "system_clock.h"
#include "terminal_environment.h"
#include "terminal_modes.h"

namespace kit {

namespace {
// How long a terminal is given to honour the request to become 80 by 50,
// so the first picture need not be the notice.
constexpr int64_t kResizeGraceNanos = 100 * kNanosPerMs;
// How long the terminal is given to read the give-back after a Ctrl-C
// before its own modes (which flush unread output on the next Ctrl-C)
// return: long enough for a second Ctrl-C pressed in a hurry over a slow
// link, short enough not to hold up the shell's prompt noticeably.
constexpr int kSettleMs = 200;
// What a suspend sends: the way out of the picture.
constexpr size_t kSuspendRoom = 256;
// Why a board game ends on a terminal without cursor addressing.
constexpr std::string_view kNoPictureMessage =
    "this terminal (TERM dumb or unset) has no cursor addressing or colours.";
}  // namespace

TerminalDevice::TerminalDevice(int inputFd, int outputFd, TerminalTraits traits,
                               const ProgramDescription& description)
    : TerminalDevice(inputFd, outputFd, TerminalWindow(outputFd), traits,
                     description) {}

TerminalDevice::TerminalDevice(int inputFd, int outputFd, TerminalWindow window,
                               TerminalTraits traits,
                               const ProgramDescription& description)
    : SessionDevice(description, traits, MonotonicNanos(), window.Size()),
      inputFd_(inputFd),
      outputFd_(outputFd),
      window_(window),
      keyboard_(inputFd) {
  bytes_.reserve(kSuspendRoom);
  emergencyBytes_.reserve(kGiveBackRoom);
}

TerminalDevice::~TerminalDevice() { Restore(); }

void TerminalDevice::Start() {
  if (started_) return;
  started_ = true;
  SaveTerminalModes(inputFd_, outputFd_);
  MayBeInPicture(Session().InPicture());
  InstallSignalHandlers(outputFd_);
  EnterRawMode();
  // The rows that fit on the screen matter only where the window may be
  // asked to grow.
  Session().Ask(Session().Traits().windowResizable && window_.MayGrow());
}

void TerminalDevice::AnswersTaken(bool traitsChanged) {
  if (traitsChanged) {
    emergencyInPicture_.reset();  // built again with the new style
    MayBeInPicture(Session().InPicture());
  }
  // The window's growth waited for the rows that fit on the screen.
  if (fullSizeWanted_ &&
      (Session().ScreenRows() || !Session().Keys().AwaitingAnswers() ||
       !Session().ScreenRowsAsked())) {
    fullSizeWanted_ = false;
    AskForFullSize();
  }
}

void TerminalDevice::MayBeInPicture(bool mayBeInPicture) {
  if (Session().Traits().plainText) {
    return;  // nothing was changed that needs giving back
  }
  // Built only when they change, as most presents leave them as they were.
  const std::string undo = window_.SizeUndo();
  const esc::PaletteEntries palette = Session().PaletteToReset();
  if (emergencyInPicture_ == mayBeInPicture && emergencyUndo_ == undo &&
      emergencyPalette_ == palette.entries) {
    return;
  }
  emergencyInPicture_ = mayBeInPicture;
  emergencyUndo_ = undo;
  emergencyPalette_ = palette.entries;
  std::string& bytes = emergencyBytes_;
  bytes.clear();
  // The size before or after the way out of the picture, as on every way
  // out.
  const TerminalTraits& traits = Session().Traits();
  if (traits.resizesInPicture) bytes += undo;
  if (mayBeInPicture) {
    esc::LeavePicture(traits.cursorShape, traits.cursorStyle, palette, bytes);
  } else {
    esc::ResetPalette(palette, bytes);
    bytes += esc::kResetAttributes;
  }
  if (!traits.resizesInPicture) bytes += undo;
  SetEmergencyBytes(bytes);
}

void TerminalDevice::Restore(std::string_view lastWords) {
  if (!started_ || restored_) return;
  restored_ = true;
  // A signal that would end the process waits until the terminal is back,
  // and then ends it as it would have.
  BlockEndingSignals();
  std::string out;
  Session().GiveBack(lastWords, window_.TakeSizeUndo(), out);
  Write(out);
  // Answers still on their way would reach the shell, as typed.
  Session().FinishAnswers(MonotonicNanos() + kAnswersAtTheEndMs * kNanosPerMs);
  if (BreakPressed() && isatty(outputFd_)) {
    // After a Ctrl-C the player may press it again at once. While the
    // modes are still ours that changes nothing, but once the terminal's
    // own are back (without NOFLSH) it would throw away whatever output
    // the terminal has not read yet, the give-back included. So the
    // terminal gets a moment to read it first; a Ctrl-C meanwhile cuts the
    // sleep short, so it sleeps on to the end.
    const int64_t end = MonotonicNanos() + kSettleMs * kNanosPerMs;
    for (int64_t now = MonotonicNanos(); now < end; now = MonotonicNanos()) {
      poll(nullptr, 0, static_cast<int>(MsToWait(end - now)));
    }
  }
  RestoreTerminalModes();
  // Whatever was typed for the program and not read (a line typed during a
  // closing pause, keys after the last question) dies with it, instead of
  // running as a command in the shell.
  DiscardTypedInput();
  DisarmEmergencyRestore();
  UninstallSignalHandlers();
  UnblockEndingSignals();
}

int64_t TerminalDevice::Now() { return MonotonicNanos(); }

void TerminalDevice::Write(std::string_view bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n =
        write(outputFd_, bytes.data() + done, bytes.size() - done);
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

bool TerminalDevice::Read(std::string& into, size_t most) {
  return keyboard_.Read(into, most);
}

void TerminalDevice::Wait(std::optional<int64_t> deadline, bool watchInput) {
  keyboard_.Wait(deadline, watchInput);
}

bool TerminalDevice::BreakSignalled() { return BreakPressed(); }

std::string TerminalDevice::TakeSizeUndo() { return window_.TakeSizeUndo(); }

void TerminalDevice::RereadWindow() {
  window_.Reread();
  Session().WindowChanged(window_.Size());
}

void TerminalDevice::AskForFullSize() {
  const TerminalTraits& traits = Session().Traits();
  if (!traits.windowResizable || !window_.MayGrow()) return;
  // How many rows fit on the screen, where the terminal tells: the request
  // waits for that answer while it may still come, and the picture shows
  // meanwhile as the window allows.
  if (Session().ScreenRowsAsked() && !Session().ScreenRows() &&
      Session().Keys().AwaitingAnswers()) {
    fullSizeWanted_ = true;
    return;
  }
  const std::string request = window_.AskForFullSize(Session().ScreenRows());
  if (request.empty()) return;
  Write(request);
  // A window that holds a layout of the picture shows it at once; a
  // terminal that honours the request reports the new size with SIGWINCH,
  // and the whole picture follows then. A window too small even for that
  // is given a moment to grow, so the first picture need not be the
  // notice.
  if (Session().View().Fits()) return;
  const int64_t deadline = MonotonicNanos() + kResizeGraceNanos;
  while (!ResizeSignalled() && keyboard_.Wait(deadline, false)) {
  }
  if (TakeResize()) RereadWindow();
}

void TerminalDevice::Suspend() {
  std::string& out = bytes_;
  out.clear();
  // The shell gets the window at its old size, as on the way out; the
  // picture asks for 80 by 50 again when it returns.
  Session().Leave(window_.GiveBackSizeForStop(), out);
  Write(out);
  Session().FinishAnswers(MonotonicNanos() + kAnswersAtTheEndMs * kNanosPerMs);
  RestoreTerminalModes();
  MayBeInPicture(Session().InPicture());
  StopProcess();
  // Continued in the background, the terminal stays the shell's (its line
  // editor's modes are not the player's) until fg brings the program in
  // front.
  WaitForForeground();
  // In front again: the player may have changed the modes at the shell.
  ResaveTerminalModes();
  EnterRawMode();
  TakeContinued();
  // The window as it is now; the next present repaints all that the shell
  // showed.
  RereadWindow();
}

void TerminalDevice::Service() {
  if (TakeSuspendRequest()) Suspend();
  if (TakeContinued()) {
    // Stopped and continued from outside: once in front, take the
    // keyboard back and repaint, as after a suspend.
    WaitForForeground();
    EnterRawMode();
    Session().Forget();
  }
  if (TakeResize()) {
    RereadWindow();
    MayBeInPicture(Session().InPicture());
  }
}

void TerminalDevice::BeforePicture(Screen& screen) {
  if (Session().Traits().plainText) EndWithoutPicture(screen);
  // A window too small even for a layout of the picture is asked to grow
  // first and given a moment, so the first picture need not be the notice.
  // Any other is asked where the terminal wants it (resizesInPicture): now
  // or once it shows the picture.
  if (!Session().Traits().resizesInPicture || !Session().View().Fits()) {
    AskForFullSize();
  }
}

void TerminalDevice::PictureEntered() { AskForFullSize(); }

void TerminalDevice::EndWithoutPicture(Screen& screen) {
  // What the program wrote before the switch shows first.
  Session().Show(screen);
  Write(std::string(kNoPictureMessage) + "\r\n");
  Restore();
  std::exit(1);
}

void TerminalDevice::DiscardKeys() {
  Session().DiscardKeys();
  DiscardTypedInput();
}

ClockReading TerminalDevice::ClockNow() { return LocalTimeOfDay(); }

int64_t TerminalDevice::NanosToNextHundredth() {
  return kit::NanosToNextHundredth();
}

void TerminalDevice::End(int code, std::string_view lastWords) {
  Restore(lastWords);
  std::exit(code);
}

namespace {

// A program started with a standard descriptor closed (`game <&-`) finds
// the null device there: without a keyboard it reads the keyboard's end
// and ends as it does then, and nothing opened later can take the place.
void OpenClosedStandardDescriptors() {
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    if (fcntl(fd, F_GETFD) >= 0 || errno != EBADF) continue;
    const int null =
        open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
    if (null >= 0 && null != fd) {
      dup2(null, fd);
      close(null);
    }
  }
}

// Where the program shows itself: the standard output if it is a
// terminal. If it is not (`mirtz | tee log`, `mirtz > file`) while the
// keyboard is one, that terminal: the picture and what gives the terminal
// back then never wait on a reader at the end of a pipe, nor go into a
// pipe whose reader Ctrl-C has ended; the standard output gets nothing.
int TerminalOutput() {
  if (isatty(STDOUT_FILENO) || !isatty(STDIN_FILENO)) return STDOUT_FILENO;
  constexpr int kFlags = O_WRONLY | O_NOCTTY | O_CLOEXEC;
  const char* name = ttyname(STDIN_FILENO);
  int fd = name != nullptr ? open(name, kFlags) : -1;
  if (fd < 0) fd = open("/dev/tty", kFlags);
  if (fd < 0 && (fcntl(STDIN_FILENO, F_GETFL) & O_ACCMODE) == O_RDWR) {
    fd = STDIN_FILENO;
  }
  return fd >= 0 ? fd : STDOUT_FILENO;
}

}  // namespace

void RunOnTerminal(int argc, char** argv, const ProgramDescription& description,
                   ProgramMain program) {
  OpenClosedStandardDescriptors();
  const int output = TerminalOutput();
  static TerminalDevice device(STDIN_FILENO, output,
                               DetectTerminalTraits(STDIN_FILENO, output),
                               description);
  device.Start();
  InstallConsole(device, JoinArguments(argc, argv));
  program();
  ExitProgram(1);
}

}  // namespace kit
