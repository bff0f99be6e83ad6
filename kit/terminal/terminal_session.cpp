#include "terminal_session.h"

#include <algorithm>

#include "escape_sequences.h"
#include "frame_clock.h"
#include "startup_questions.h"

namespace kit {

namespace {
constexpr size_t kJournalRoom = 4096;
constexpr size_t kPresentRoom = 64 * 1024;

std::optional<int64_t> Earlier(std::optional<int64_t> a, int64_t b) {
  return a ? std::min(*a, b) : b;
}
}  // namespace

TerminalSession::TerminalSession(TerminalLink& link,
                                 const TerminalTraits& traits,
                                 const ProgramDescription& description,
                                 int64_t epoch, WindowSize window)
    : link_(link),
      traits_(traits),
      presenter_(traits),
      viewport_(description),
      keys_(traits.utf8, traits.shiftF1SendsF11, viewport_),
      schedule_(epoch) {
  viewport_.Resize(window);
  // Esc and a digit are a function key unless a typed line is read.
  keys_.SetEscapeDigits(true);
  // Room for the largest update at once (a whole picture, a long stretch
  // of transcript), so presenting does not allocate while a game runs.
  journal_.transcript.reserve(kJournalRoom);
  out_.reserve(kPresentRoom);
  input_.reserve(KeyQueue::kReadSize);
}

void TerminalSession::WindowChanged(WindowSize window) {
  viewport_.Resize(window);
  Forget();
}

void TerminalSession::Forget() {
  presenter_.Forget();
  stale_ = true;
}

void TerminalSession::SetBackground(Background background) {
  if (background == traits_.background) return;
  traits_.background = background;
  presenter_.SetBackground(background);
  stale_ = true;
}

void TerminalSession::Present(Screen& screen) {
  const bool entering =
      screen.Rows() == Screen::kMaxRows && !presenter_.InPicture();
  if (entering) link_.BeforePicture(screen);
  Show(screen);
  if (entering && presenter_.InPicture()) link_.PictureEntered();
}

void TerminalSession::Ask(bool askScreenRows) {
  const std::string questions = StartupQuestions(traits_, askScreenRows);
  if (questions.empty()) return;
  screenRowsAsked_ =
      questions.find(esc::kAskScreenSizeInCharacters) != std::string::npos;
  link_.Write(questions);
  keys_.AwaitAnswers(link_.Now() + kAnswersAwaitedMs * kNanosPerMs);
}

void TerminalSession::TakeAnswers() {
  const TerminalReplies replies = keys_.TakeReplies();
  if (replies.screenRows) screenRows_ = replies.screenRows;
  if (presenter_.TakeColors(replies)) stale_ = true;
  const AnswersTaken taken =
      kit::TakeAnswers(replies, traits_, presenter_.InPicture());
  if (taken.colors || taken.cursorStyle) {
    presenter_.TakeTraits(traits_);
    if (taken.colors) stale_ = true;  // painted again in the new colors
  }
  link_.AnswersTaken(taken.colors || taken.cursorStyle);
}

void TerminalSession::FinishAnswers(int64_t deadline) {
  deadline = std::min(deadline, keys_.AnswersUntil());
  // The keys go too, so the queue always has room for what comes.
  keys_.Discard();
  while (!closed_ && keys_.AwaitingAnswers() && link_.Now() < deadline) {
    link_.Wait(deadline, true);
    input_.clear();
    if (!link_.Read(input_, KeyQueue::kReadSize)) closed_ = true;
    keys_.Feed(input_, link_.Now());
    keys_.Discard();
  }
  keys_.StopAwaitingAnswers();
  keys_.Discard();
}

void TerminalSession::Show(Screen& screen) {
  // The colors are those the terminal's answers named, when they came.
  if (keys_.AwaitingAnswers()) TakeInput();
  const bool blinkVisible = schedule_.BlinkVisible(link_.Now());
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
  const uint32_t paletteBefore = presenter_.PaletteSet().entries;
  out_.clear();
  screen.TakeJournal(journal_);
  if (screen.Rows() != Screen::kMaxRows && wasInPicture) {
    // The window gets its old size back before any text: a window that
    // shrinks may drop the last line written before (VTE does), which
    // would be the goodbye.
    presenter_.LeaveAndShrink(link_.TakeSizeUndo(), out_);
  }
  viewport_.Follow(screen);
  presenter_.Update(screen, journal_, blinkVisible, viewport_, out_);
  // What the blink by palette needs to know is asked, the device
  // attributes request last, as at the start, so that the answers are
  // held as answers however they are cut up, and never become keys.
  if (presenter_.TakeQuestions(out_)) {
    out_ += esc::kAskDeviceAttributes;
    keys_.AwaitAnswers(link_.Now() + kAnswersAwaitedMs * kNanosPerMs);
  }
  if (!out_.empty()) Send(wasInPicture, paletteBefore);
}

esc::PaletteEntries TerminalSession::PaletteToReset() const {
  esc::PaletteEntries set = presenter_.PaletteSet();
  set.entries |= paletteInFlight_;
  return set;
}

void TerminalSession::Send(bool wasInPicture, uint32_t paletteBefore) {
  // Should the program end while these bytes are written, the terminal may
  // be on either side of a switch they make, and hold the palette entries
  // set before or after them.
  paletteInFlight_ = paletteBefore;
  link_.MayBeInPicture(wasInPicture || presenter_.InPicture());
  link_.Write(out_);
  paletteInFlight_ = 0;
  if (wasInPicture != presenter_.InPicture()) {
    link_.MayBeInPicture(presenter_.InPicture());
  }
}

void TerminalSession::Changed(Screen& screen) {
  // While the program computes, what it wrote shows within one frame, and
  // the terminal gets its turn to show it; what it writes before it waits
  // goes out with the rest when it waits.
  if (screen.HasChanged() && schedule_.ChangeDue(link_.Now())) {
    link_.Service();
    Present(screen);
    link_.Yield();
  }
}

void TerminalSession::TakeInput() {
  bool read = false;
  if (!closed_ && keys_.HasRoom() && !keys_.BreakPressed()) {
    input_.clear();
    if (!link_.Read(input_, KeyQueue::kReadSize)) closed_ = true;
    if (!input_.empty()) {
      keys_.Feed(input_, link_.Now());
      read = true;
    }
  }
  if (!read) keys_.Silence(link_.Now());
  TakeAnswers();
  // Keys typed blind are dropped, also those queued when the notice came.
  if (viewport_.ShowsNotice()) keys_.Drop();
}

bool TerminalSession::Blinking(const Screen& screen) const {
  return presenter_.DrawsBlink() && presenter_.InPicture() &&
         !viewport_.ShowsNotice() && screen.Rows() == Screen::kMaxRows &&
         shownBlinking_;
}

void TerminalSession::Wait(Screen& screen, std::optional<int64_t> deadline,
                           bool watchInput) {
  const int64_t now = link_.Now();
  // An Esc waiting for its digit does not hold the blinking back.
  if (Blinking(screen)) {
    deadline = Earlier(deadline, schedule_.NextBlinkToggle(now));
  }
  // Something not shown yet is shown when it falls due, at the latest.
  if (screen.HasChanged() || stale_) {
    deadline = Earlier(deadline, schedule_.DueAt().value_or(now));
  }
  link_.Wait(deadline, watchInput);
}

std::optional<Key> TerminalSession::ReadKey(Screen& screen,
                                            KeyReading reading) {
  keys_.SetEscapeDigits(reading == KeyReading::SingleKey);
  struct EscapeDigitsAfter {
    KeyQueue& keys;
    ~EscapeDigitsAfter() { keys.SetEscapeDigits(true); }
  } after{keys_};
  for (;;) {
    link_.Service();
    // Keys already typed are taken first. While some are queued the
    // program does not really wait: what they change shows once a frame at
    // most, and all of it as soon as none is left.
    if (!keys_.HasKey()) TakeInput();
    const bool queued = keys_.HasKey();
    if (!queued || schedule_.ChangeDue(link_.Now())) {
      Present(screen);
      if (queued) link_.Yield();
    }
    if (BreakRequested()) return std::nullopt;
    if (viewport_.ShowsNotice()) keys_.Drop();
    if (keys_.HasKey()) {
      // A click comes placed on the screen cell it was made on.
      const Key key = keys_.PopKey();
      if (key.click) viewport_.ClickTaken(*key.click);
      return key;
    }
    // No keyboard any more: nothing can ever answer, so the program ends
    // as on Ctrl-Break.
    if (closed_) return std::nullopt;
    // A full queue waits for the program to take keys, not for more.
    const std::optional<int64_t> settle = keys_.SettleDeadline();
    link_.KeyAwaited(!settle);
    Wait(screen, settle, keys_.HasRoom());
    link_.KeyAwaited(false);
    TakeInput();
  }
}

bool TerminalSession::KeyWaiting(Screen& screen) {
  link_.Service();
  Present(screen);
  TakeInput();
  return keys_.HasKey() && !viewport_.ShowsNotice();
}

bool TerminalSession::BreakRequested() {
  return closed_ || keys_.BreakPressed() || link_.BreakSignalled();
}

void TerminalSession::SleepUntil(Screen& screen, int64_t deadline) {
  link_.Service();
  Present(screen);
  for (;;) {
    if (link_.Now() >= deadline) return;
    // Keys typed meanwhile are read as they come, so a click is placed
    // through the view it was made on.
    Wait(screen, deadline, keys_.HasRoom());
    link_.Service();
    TakeInput();
    Present(screen);
  }
}

void TerminalSession::TakeTurn(Screen& screen) {
  link_.Service();
  Present(screen);
  link_.Yield();
  link_.Service();
  TakeInput();
  Present(screen);
}

void TerminalSession::WaitFrames(Screen& screen, int count) {
  SleepUntil(screen, schedule_.FrameAfter(link_.Now(), count));
}

void TerminalSession::Leave(std::string_view windowUndo, std::string& out) {
  presenter_.LeaveAndShrink(windowUndo, out);
  presenter_.ResetRendition(out);
}

void TerminalSession::GiveBack(std::string_view lastWords,
                               std::string_view windowUndo, std::string& out) {
  presenter_.GiveBack(lastWords, windowUndo, out);
}

}  // namespace kit
