#include "page_device.h"

#include "command_line.h"
#include "frame_clock.h"
#include "page_bridge.h"

namespace kit {

namespace {
constexpr double kNanosPerMs = 1e6;

TerminalTraits PageTerminalTraits() {
  TerminalTraits traits;
  // xterm.js speaks UTF-8 and direct colors; the page's palette holds the
  // PC's 16 colors for a dark background.
  traits.utf8 = true;
  traits.colors = ColorDepth::Direct;
  traits.background =
      page::LightBackground() ? Background::Light : Background::Dark;
  return traits;
}
}  // namespace

PageDevice::PageDevice(const ProgramDescription& description)
    : Device(description),
      traits_(PageTerminalTraits()),
      presenter_(traits_),
      schedule_(PageNanos()),
      viewport_(description) {
  viewport_.Resize(page::TerminalSize());
}

int64_t PageDevice::PageNanos() {
  return static_cast<int64_t>(page::NowMs() * kNanosPerMs);
}

void PageDevice::TakeChanges() {
  keyboard_.Take();
  const WindowSize window = page::TerminalSize();
  if (!(window == viewport_.Window())) {
    viewport_.Resize(window);
    presenter_.Forget();
    stale_ = true;
  }
  const Background background =
      page::LightBackground() ? Background::Light : Background::Dark;
  if (background != traits_.background) {
    traits_.background = background;
    presenter_.SetBackground(background);
    stale_ = true;
  }
}

void PageDevice::Present(Screen& screen) {
  TakeChanges();
  const bool blinkVisible = schedule_.BlinkVisible(PageNanos());
  schedule_.Shown();
  // Nothing to show unless the screen changed, the page may show it
  // otherwise, or a blinking cell changes its phase: no cell is looked at.
  if (!screen.HasChanged() && !stale_ &&
      !(shownBlinking_ && blinkVisible != shownBlinkVisible_)) {
    return;
  }
  out_.clear();
  screen.TakeJournal(journal_);
  viewport_.Follow(screen);
  presenter_.Update(screen, journal_, blinkVisible, viewport_, out_);
  page::Write(out_);
  stale_ = false;
  shownBlinking_ = screen.AnyBlinking();
  shownBlinkVisible_ = blinkVisible;
}

void PageDevice::Changed(Screen& screen) {
  // While the program computes, what it wrote shows within one frame: the
  // page paints only in its own turn, so it is given one.
  if (screen.HasChanged() && schedule_.ChangeDue(PageNanos())) {
    Present(screen);
    page::Yield();
  }
}

// Called after a present, which saw whether any cell blinks.
bool PageDevice::Blinking(const Screen& screen) const {
  return presenter_.InPicture() && !viewport_.ShowsNotice() &&
         screen.Rows() == 50 && shownBlinking_;
}

std::optional<double> PageDevice::BlinkWaitMs(const Screen& screen) const {
  if (!Blinking(screen)) return std::nullopt;
  const int64_t now = PageNanos();
  return static_cast<double>(schedule_.NextBlinkToggle(now) - now) /
         kNanosPerMs;
}

bool PageDevice::KeyWaiting(Screen& screen) {
  Present(screen);
  keyboard_.SetEscapeDigits(true);  // only a single key is asked for so
  keyboard_.Take();
  return keyboard_.HasKey() && !viewport_.ShowsNotice();
}

std::optional<Key> PageDevice::ReadKey(Screen& screen, KeyReading reading) {
  keyboard_.SetEscapeDigits(reading == KeyReading::SingleKey);
  for (;;) {
    Present(screen);
    if (keyboard_.BreakPressed()) return std::nullopt;
    if (keyboard_.HasKey() && !viewport_.ShowsNotice()) {
      Key key = keyboard_.PopKey();
      if (!key.click) return key;
      // A click goes on at the screen cell the window shows there; one on
      // nothing of the picture is dropped.
      key.click = viewport_.PlaceClick(*key.click);
      if (key.click) return key;
      continue;
    }
    std::optional<double> wait = keyboard_.SettleWaitMs();
    // Up to date, unless part of a key is still to come.
    page::WaitingForKey(!wait);
    // An Esc waiting for its digit does not hold the blinking back.
    if (std::optional<double> blink = BlinkWaitMs(screen);
        blink && (!wait || *blink < *wait)) {
      wait = blink;
    }
    page::Wait(wait ? *wait : -1);
    page::WaitingForKey(false);
  }
}

bool PageDevice::BreakRequested() { return keyboard_.BreakPressed(); }

void PageDevice::DiscardKeys() { keyboard_.Discard(); }

void PageDevice::SleepUntil(Screen& screen, int64_t deadline) {
  Present(screen);
  if (clock_.Fixed()) {
    // A fixed clock's pauses take no time; the page still gets its turn.
    clock_.PassTo(deadline);
    page::Yield();
    Present(screen);
    return;
  }
  for (;;) {
    const int64_t now = clock_.Now();
    if (now >= deadline) return;
    double wait = static_cast<double>(deadline - now) / kNanosPerMs;
    if (std::optional<double> blink = BlinkWaitMs(screen);
        blink && *blink < wait) {
      wait = *blink;
    }
    // Keys typed meanwhile (Ctrl-C among them) are taken as they come.
    page::Wait(wait);
    Present(screen);
  }
}

void PageDevice::SleepMs(Screen& screen, uint16_t milliseconds) {
  SleepUntil(screen, clock_.Now() + int64_t{milliseconds} * 1000000);
}

void PageDevice::WaitFrames(Screen& screen, int count) {
  SleepUntil(screen, FrameStartAfter(clock_.Now(), count));
}

ClockReading PageDevice::TimeOfDay(Screen& screen) {
  Changed(screen);
  return clock_.TimeOfDay();
}

void PageDevice::WaitForClockChange(Screen& screen, const ClockReading& from) {
  Present(screen);
  if (clock_.Fixed()) {
    if (clock_.TimeOfDay() == from) clock_.PassHundredth();
    return;
  }
  while (clock_.TimeOfDay() == from) {
    SleepUntil(screen, clock_.Now() + clock_.NanosToNextHundredth());
  }
}

void PageDevice::Exit(Screen& screen, int code, std::string_view lastWords) {
  Present(screen);
  out_.clear();
  presenter_.GiveBack(lastWords, {}, out_);
  page::Write(out_);
  page::Ended(code, lastWords);
}

void RunOnTerminal(int argc, char** argv, const ProgramDescription& description,
                   ProgramMain program) {
  static PageDevice device(description);
  InstallConsole(device, JoinArguments(argc, argv));
  program();
  ExitProgram(1);
}

}  // namespace kit
