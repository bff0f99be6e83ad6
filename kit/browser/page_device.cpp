/*
 * Joins the terminal session to the browser page: the session calls the link methods here, and
 * they pass the work on to the page. The page's own clock times the session's waits, while clock_
 * times the program's pauses and time of day and may be fixed. Pauses and frame waits meet in
 * SleepUntil, which carries a deadline from clock_ over to the page's clock. The console must be
 * installed before the program runs, since its services act through the device.
 */
#include "page_device.h"

#include "command_line.h"
#include "frame_clock.h"
#include "page_bridge.h"

namespace kit {

namespace {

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

int64_t PageNanos() {
  return static_cast<int64_t>(page::NowMs() * static_cast<double>(kNanosPerMs));
}
}  // namespace

PageDevice::PageDevice(const ProgramDescription& description)
    : SessionDevice(description, PageTerminalTraits(), PageNanos(),
                    page::TerminalSize()) {}

int64_t PageDevice::Now() { return PageNanos(); }

void PageDevice::Write(std::string_view bytes) { page::Write(bytes); }

bool PageDevice::Read(std::string& into, size_t most) {
  page::TakeInput(into, most);
  return true;  // the page's terminal never closes while the program runs
}

void PageDevice::Wait(std::optional<int64_t> deadline, bool watchInput) {
  // Stays at -1, which means no limit, when there is no deadline; 1 nanosecond left rounds up to 1
  // millisecond.
  double milliseconds = -1;
  if (deadline) {
    // One whose deadline has passed is the page's turn.
    milliseconds = static_cast<double>(MsToWait(*deadline - PageNanos()));
  }
  page::Wait(milliseconds, watchInput);
}

void PageDevice::Yield() { page::Yield(); }

void PageDevice::KeyAwaited(bool waiting) { page::WaitingForKey(waiting); }

void PageDevice::Service() {
  const WindowSize window = page::TerminalSize();
  if (!(window == Session().View().Window())) {
    Session().WindowChanged(window);
  }
  Session().SetBackground(page::LightBackground() ? Background::Light
                                                  : Background::Dark);
}

bool PageDevice::BreakSignalled() { return page::Interrupted(); }

void PageDevice::SleepUntil(Screen& screen, int64_t deadline) {
  if (clock_.Fixed()) {
    // A fixed clock's pauses take no time; the page still gets its turn.
    clock_.PassTo(deadline);
    Session().TakeTurn(screen);
    return;
  }
  // The time left is taken on clock_ and added to the page's time, since the two clocks need not
  // count from the same start.
  Session().SleepUntil(screen, PageNanos() + (deadline - clock_.Now()));
}

void PageDevice::Pause(Screen& screen, int64_t nanos) {
  SleepUntil(screen, clock_.Now() + nanos);
}

void PageDevice::WaitFrames(Screen& screen, int count) {
  // At 0 nanoseconds a count of 1 gives 14285715, the first whole nanosecond of frame 1.
  SleepUntil(screen, FrameStartAfter(clock_.Now(), count));
}

void PageDevice::WaitForClockChange(Screen& screen, const ClockReading& from) {
  if (!clock_.Fixed()) {
    SessionDevice::WaitForClockChange(screen, from);
    return;
  }
  Present(screen);
  if (clock_.TimeOfDay() == from) clock_.PassHundredth();
}

ClockReading PageDevice::ClockNow() { return clock_.TimeOfDay(); }

int64_t PageDevice::NanosToNextHundredth() {
  return clock_.NanosToNextHundredth();
}

void PageDevice::End(int code, std::string_view lastWords) {
  out_.clear();
  Session().GiveBack(lastWords, {}, out_);
  // Has to come before Ended, which does not return.
  page::Write(out_);
  page::Ended(code, lastWords);
}

void RunOnTerminal(int argc, char** argv, const ProgramDescription& description,
                   ProgramMain program) {
  // Static, since the console keeps a pointer to it.
  static PageDevice device(description);
  InstallConsole(device, JoinArguments(argc, argv));
  program();
  ExitProgram(1);
}

}  // namespace kit
