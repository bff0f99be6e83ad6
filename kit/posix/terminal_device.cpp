#include "terminal_device.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "command_line.h"
#include "escape_sequences.h"
#include "signal_handlers.h"
#include "startup_questions.h"
#include "system_clock.h"
#include "terminal_environment.h"
#include "terminal_modes.h"

namespace kit {

namespace {
// How long a terminal is given to honour the request to become 80 by 50,
// so the first picture need not be the notice.
constexpr int64_t kResizeGraceNanos = 100 * 1000000;
constexpr size_t kJournalRoom = 4096;
// How long the terminal is given to read the give-back after a Ctrl-C
// before its own modes (which flush unread output on the next Ctrl-C)
// return: long enough for a second Ctrl-C pressed in a hurry over a slow
// link, short enough not to hold up the shell's prompt noticeably.
constexpr int kSettleMs = 200;
constexpr size_t kPresentRoom = 64 * 1024;
constexpr int64_t kNanosPerMs = 1000000;
// Why a board game ends on a terminal without cursor addressing.
constexpr std::string_view kNoPictureMessage =
    "this terminal (TERM dumb or unset) has no cursor addressing or colours.";
}  // namespace

TerminalDevice::TerminalDevice(int inputFd, int outputFd, TerminalTraits traits,
                               const ProgramDescription& description)
    : Device(description),
      inputFd_(inputFd),
      outputFd_(outputFd),
      traits_(traits),
      presenter_(traits),
      window_(outputFd),
      viewport_(description),
      keyboard_(inputFd, traits.utf8, traits.shiftF1SendsF11, viewport_),
      schedule_(MonotonicNanos()) {
  viewport_.Resize(window_.Size());
  // Room for the largest update at once (a whole picture, a long stretch
  // of transcript), so presenting does not allocate while a game runs.
  journal_.transcript.reserve(kJournalRoom);
  presentBytes_.reserve(kPresentRoom);
  emergencyBytes_.reserve(kGiveBackRoom);
}

TerminalDevice::~TerminalDevice() { Restore(); }

void TerminalDevice::Start() {
  if (started_) return;
  started_ = true;
  SaveTerminalModes(inputFd_, outputFd_);
  UpdateEmergencyBytes(presenter_.InPicture());
  InstallSignalHandlers(outputFd_);
  EnterRawMode();
  AskTerminal();
}

void TerminalDevice::AskTerminal() {
  // The rows that fit on the screen matter only where the window may be
  // asked to grow.
  const std::string questions =
      StartupQuestions(traits_, traits_.windowResizable && window_.MayGrow());
  if (questions.empty()) return;
  screenRowsAsked_ =
      questions.find(esc::kAskScreenSizeInCharacters) != std::string::npos;
  Write(questions);
  keyboard_.AwaitAnswers(MonotonicNanos() + kAnswersAwaitedMs * kNanosPerMs);
}

void TerminalDevice::TakeAnswers() {
  const TerminalReplies replies = keyboard_.TakeReplies();
  if (replies.screenRows) screenRows_ = replies.screenRows;
  const AnswersTaken taken = kit::TakeAnswers(replies, traits_);
  if (taken.colors || taken.cursorStyle) {
    presenter_.TakeTraits(traits_);
    if (taken.colors) stale_ = true;  // painted again in the new colors
    emergencyInPicture_.reset();      // built again with the new style
    UpdateEmergencyBytes(presenter_.InPicture());
  }
  // The window's growth waited for the rows that fit on the screen.
  if (fullSizeWanted_ &&
      (screenRows_ || !keyboard_.AwaitingAnswers() || !screenRowsAsked_)) {
    fullSizeWanted_ = false;
    AskForFullSize();
  }
}

void TerminalDevice::TakeInput() {
  keyboard_.Take();
  TakeAnswers();
}

void TerminalDevice::UpdateEmergencyBytes(bool mayBeInPicture) {
  if (traits_.plainText) return;  // nothing was changed that needs giving back
  // Built only when they change, as most presents leave them as they were.
  const std::string undo = window_.SizeUndo();
  if (emergencyInPicture_ == mayBeInPicture && emergencyUndo_ == undo) return;
  emergencyInPicture_ = mayBeInPicture;
  emergencyUndo_ = undo;
  std::string& bytes = emergencyBytes_;
  bytes.clear();
  if (mayBeInPicture) {
    esc::LeavePicture(traits_.cursorShape, traits_.cursorStyle, bytes);
  } else {
    bytes += esc::kResetAttributes;
  }
  bytes += undo;
  SetEmergencyBytes(bytes);
}

void TerminalDevice::Restore(std::string_view lastWords) {
  if (!started_ || restored_) return;
  restored_ = true;
  // A signal that would end the process waits until the terminal is back,
  // and then ends it as it would have.
  BlockEndingSignals();
  std::string out;
  presenter_.GiveBack(lastWords, window_.TakeSizeUndo(), out);
  Write(out);
  // Answers still on their way would reach the shell, as typed.
  keyboard_.FinishAnswers(MonotonicNanos() + kAnswersAtTheEndMs * kNanosPerMs);
  if (BreakPressed() && isatty(outputFd_)) {
    // After a Ctrl-C the player may press it again at once. While the
    // modes are still ours that changes nothing, but once the terminal's
    // own are back (without NOFLSH) it would throw away whatever output
    // the terminal has not read yet, the give-back included. So the
    // terminal gets a moment to read it first; a Ctrl-C meanwhile cuts the
    // sleep short, so it sleeps on to the end.
    const int64_t end = MonotonicNanos() + kSettleMs * int64_t{1000000};
    for (int64_t now = MonotonicNanos(); now < end; now = MonotonicNanos()) {
      poll(nullptr, 0, static_cast<int>((end - now + 999999) / 1000000));
    }
  }
  RestoreTerminalModes();
  DisarmEmergencyRestore();
  UninstallSignalHandlers();
  UnblockEndingSignals();
}

void TerminalDevice::Write(const std::string& bytes) {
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

void TerminalDevice::RereadWindow() {
  window_.Reread();
  viewport_.Resize(window_.Size());
  stale_ = true;
}

void TerminalDevice::AskForFullSize() {
  if (!traits_.windowResizable || !window_.MayGrow()) return;
  // How many rows fit on the screen, where the terminal tells: the request
  // waits for that answer while it may still come, and the picture shows
  // meanwhile as the window allows.
  if (screenRowsAsked_ && !screenRows_ && keyboard_.AwaitingAnswers()) {
    fullSizeWanted_ = true;
    return;
  }
  const std::string request = window_.AskForFullSize(screenRows_);
  if (request.empty()) return;
  Write(request);
  // A window that holds a layout of the picture shows it at once; a
  // terminal that honours the request reports the new size with SIGWINCH,
  // and the whole picture follows then. A window too small even for that
  // is given a moment to grow, so the first picture need not be the
  // notice.
  const WindowSize size = window_.Size();
  const WindowSize smallest = viewport_.Smallest();
  if (size.columns >= smallest.columns && size.rows >= smallest.rows) return;
  const int64_t deadline = MonotonicNanos() + kResizeGraceNanos;
  while (!ResizeSignalled() && keyboard_.Wait(deadline, false)) {
  }
  TakeResize();
  RereadWindow();
}

void TerminalDevice::Suspend() {
  std::string& out = presentBytes_;
  out.clear();
  presenter_.Leave(out);
  presenter_.ResetRendition(out);
  Write(out);
  keyboard_.FinishAnswers(MonotonicNanos() + kAnswersAtTheEndMs * kNanosPerMs);
  RestoreTerminalModes();
  UpdateEmergencyBytes(presenter_.InPicture());
  StopProcess();
  // Running again: the shell may have changed the modes meanwhile.
  ResaveTerminalModes();
  EnterRawMode();
  TakeContinued();
  RereadWindow();
  presenter_.Forget();
}

void TerminalDevice::ServiceSignals() {
  if (TakeSuspendRequest()) Suspend();
  if (TakeContinued()) {
    // Stopped and continued from outside: take the keyboard back and
    // repaint, as after a suspend.
    EnterRawMode();
    presenter_.Forget();
    stale_ = true;
  }
  if (TakeResize()) {
    RereadWindow();
    presenter_.Forget();
    UpdateEmergencyBytes(presenter_.InPicture());
  }
}

// Called after a present, which saw whether any cell blinks. A terminal
// that blinks by itself needs no wake-up for it.
bool TerminalDevice::Blinking(const Screen& screen) const {
  return presenter_.DrawsBlink() && presenter_.InPicture() &&
         !viewport_.ShowsNotice() && screen.Rows() == 50 && shownBlinking_;
}

void TerminalDevice::Present(Screen& screen) {
  if (screen.Rows() == 50 && !presenter_.InPicture()) {
    // The switch to the picture: a terminal that cannot show one ends the
    // program; any other window is asked to become 80 by 50 first, so the
    // first picture need not be the notice.
    if (traits_.plainText) EndWithoutPicture(screen);
    AskForFullSize();
  }
  Show(screen);
}

void TerminalDevice::Show(Screen& screen) {
  // The colors are those the terminal's answers named, when they came.
  if (keyboard_.AwaitingAnswers()) TakeInput();
  const int64_t now = MonotonicNanos();
  const bool blinkVisible = schedule_.BlinkVisible(now);
  schedule_.Shown();
  // Nothing changed since the last present, and no blinking cell changed
  // its phase: the terminal shows it all already, and nothing need be
  // looked at.
  if (!screen.HasChanged() && !stale_ &&
      (blinkVisible == shownBlinkVisible_ || !shownBlinking_)) {
    return;
  }
  stale_ = false;
  shownBlinkVisible_ = blinkVisible;
  shownBlinking_ = screen.AnyBlinking();
  const bool wasInPicture = presenter_.InPicture();
  std::string& out = presentBytes_;
  out.clear();
  screen.TakeJournal(journal_);
  if (screen.Rows() == 25 && wasInPicture) {
    // Out of the picture, the window gets its old size back before any
    // text: a window that shrinks may drop the last line written before
    // (VTE does), which would be the goodbye.
    presenter_.Leave(out);
    out += window_.TakeSizeUndo();
  }
  viewport_.Follow(screen);
  presenter_.Update(screen, journal_, blinkVisible, viewport_, out);
  if (out.empty()) return;
  // Should a signal end the program while these bytes are written, the
  // terminal may be on either side of a switch they make.
  UpdateEmergencyBytes(wasInPicture || presenter_.InPicture());
  Write(out);
  if (wasInPicture != presenter_.InPicture()) {
    UpdateEmergencyBytes(presenter_.InPicture());
  }
}

void TerminalDevice::EndWithoutPicture(Screen& screen) {
  // What the program wrote before the switch shows first.
  Show(screen);
  Write(std::string(kNoPictureMessage) + "\r\n");
  Restore();
  std::exit(1);
}

void TerminalDevice::Changed(Screen& screen) {
  // While the program computes, what it wrote shows within one frame; what
  // it writes before it waits goes out with the rest when it waits.
  if (screen.HasChanged() && schedule_.ChangeDue(MonotonicNanos())) {
    ServiceSignals();
    Present(screen);
  }
}

// Keys wait while the window shows the notice that it is too small.
bool TerminalDevice::KeyWaiting(Screen& screen) {
  ServiceSignals();
  Present(screen);
  keyboard_.SetEscapeDigits(true);  // only a single key is asked for so
  TakeInput();
  return keyboard_.HasKey() && !viewport_.ShowsNotice();
}

std::optional<Key> TerminalDevice::ReadKey(Screen& screen, KeyReading reading) {
  keyboard_.SetEscapeDigits(reading == KeyReading::SingleKey);
  for (;;) {
    ServiceSignals();
    // Keys already typed are taken first. While some are queued the
    // program does not really wait: what they change shows once a frame at
    // most, and all of it as soon as none is left.
    if (!keyboard_.HasKey()) TakeInput();
    if (!keyboard_.HasKey() || schedule_.ChangeDue(MonotonicNanos())) {
      Present(screen);
    }
    if (BreakPressed()) return std::nullopt;
    if (keyboard_.HasKey() && !viewport_.ShowsNotice()) {
      // A click comes placed on the screen cell it was made on.
      const Key key = keyboard_.PopKey();
      if (key.click) viewport_.ClickTaken(*key.click);
      return key;
    }
    if (keyboard_.Closed()) {
      // No keyboard any more: nothing can ever answer, so the program
      // ends as on Ctrl-Break.
      PressBreak();
      return std::nullopt;
    }
    std::optional<int64_t> deadline = keyboard_.SettleDeadline();
    if (Blinking(screen)) {
      // An Esc waiting for its digit does not hold the blinking back.
      const int64_t toggle = schedule_.NextBlinkToggle(MonotonicNanos());
      if (!deadline || toggle < *deadline) deadline = toggle;
    }
    // A full queue waits for the program to take keys, not for more.
    keyboard_.Wait(deadline, keyboard_.HasRoom());
    TakeInput();
  }
}

bool TerminalDevice::BreakRequested() { return BreakPressed(); }

void TerminalDevice::DiscardKeys() {
  keyboard_.Discard();
  DiscardTypedInput();
}

void TerminalDevice::SleepUntil(Screen& screen, int64_t deadline) {
  ServiceSignals();
  Present(screen);
  for (;;) {
    const int64_t now = MonotonicNanos();
    if (now >= deadline) return;
    int64_t until = deadline;
    if (Blinking(screen)) {
      const int64_t toggle = schedule_.NextBlinkToggle(now);
      if (toggle < until) until = toggle;
    }
    // Answers still to come are taken as they come, keys are left for
    // later.
    keyboard_.Wait(until, keyboard_.AwaitingAnswers() && keyboard_.HasRoom());
    ServiceSignals();
    Present(screen);
  }
}

void TerminalDevice::SleepMs(Screen& screen, uint16_t milliseconds) {
  SleepUntil(screen, MonotonicNanos() + int64_t{milliseconds} * 1000000);
}

void TerminalDevice::WaitFrames(Screen& screen, int count) {
  SleepUntil(screen, schedule_.FrameAfter(MonotonicNanos(), count));
}

ClockReading TerminalDevice::TimeOfDay(Screen& screen) {
  Changed(screen);
  return LocalTimeOfDay();
}

void TerminalDevice::WaitForClockChange(Screen& screen,
                                        const ClockReading& from) {
  ServiceSignals();
  Present(screen);
  while (TimeOfDay(screen) == from) {
    SleepUntil(screen, MonotonicNanos() + NanosToNextHundredth());
  }
}

void TerminalDevice::Exit(Screen& screen, int code,
                          std::string_view lastWords) {
  // The last present sees the window as it is, so the give-back is right.
  ServiceSignals();
  Present(screen);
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

}  // namespace

void RunOnTerminal(int argc, char** argv, const ProgramDescription& description,
                   ProgramMain program) {
  OpenClosedStandardDescriptors();
  static TerminalDevice device(
      STDIN_FILENO, STDOUT_FILENO,
      DetectTerminalTraits(STDIN_FILENO, STDOUT_FILENO), description);
  device.Start();
  InstallConsole(device, JoinArguments(argc, argv));
  program();
  ExitProgram(1);
}

}  // namespace kit
