#include "virtual_console.h"

#include <deque>

#include "command_line.h"
#include "device.h"
#include "frame_clock.h"
#include "present_schedule.h"
#include "presenter.h"
#include "scrollback.h"

namespace kit {

namespace {

// How a run on the virtual console ends, carried out of the program by
// unwinding to VirtualConsole::Run.
struct ProgramExited {
  int code;
};
struct ScriptEnded {};
struct ClockRanOut {};

constexpr uint64_t kMicrosPerDay = 24ull * 3600 * 1000 * 1000;
// Polls of the keyboard or the clock with no virtual time passing, after
// which the program is taken to be busy-waiting: time passes for it.
constexpr uint64_t kSpinLimit = 100000;

using ScriptItem = KeyScript::Item;

}  // namespace

struct VirtualConsole::State final : Device {
  explicit State(const ProgramDescription& description)
      : Device(description), viewport(description) {}

  uint64_t startMicros = 0;  // the time of day at the start
  uint64_t micros = 0;       // virtual time since the start
  uint64_t frames = 0;
  std::deque<ScriptItem> script;
  std::string commandTail;
  bool breakFlag = false;
  std::optional<uint64_t> idleEnds;  // when the idle stretch at the head ends
  Scrollback scrollback;
  bool recording = false;
  // A window of 80 by 50: the whole screen, each cell at its own place.
  Viewport viewport;
  Presenter presenter;
  PresentSchedule schedule{0};
  std::vector<std::string> terminalWrites;
  size_t markedWrites = 0;  // the writes made before the last mark passed
  // The screen as the program left it, for inspection after the run.
  Screen finalScreen;
  bool ran = false;

  const Screen& Shown() const { return ran ? finalScreen : TheScreen(); }

  uint64_t spins = 0;
  std::function<void()> onClockWait;

  void Advance(uint64_t by) {
    micros += by;
    if (by > 0) spins = 0;
    if (micros > kMicrosPerDay) throw ClockRanOut{};
  }

  int64_t Nanos() const { return static_cast<int64_t>(micros) * 1000; }

  void Present(Screen& screen) override {
    schedule.Shown();
    const ScreenJournal journal = screen.TakeJournal();
    for (const TranscriptEvent& event : journal.transcript) {
      scrollback.Apply(event);
    }
    if (recording) {
      std::string out;
      viewport.Follow(screen);
      presenter.Update(screen, journal, true, viewport, out);
      if (!out.empty()) terminalWrites.push_back(std::move(out));
    }
  }
  // The terminal device's rule on the virtual clock: while the program
  // computes, a change shows once a frame has passed since the first one
  // not yet shown.
  void Changed(Screen& screen) override {
    if (screen.HasChanged() && schedule.ChangeDue(Nanos())) Present(screen);
  }
  std::optional<kit::Key> ReadKey(Screen& screen, kit::KeyReading) override {
    Present(screen);
    for (;;) {
      if (script.empty()) throw ScriptEnded{};
      const ScriptItem item = script.front();
      script.pop_front();
      switch (item.kind) {
        case ScriptItem::Kind::Key:
          spins = 0;
          return kit::Key{static_cast<uint8_t>(item.value), false};
        case ScriptItem::Kind::ExtendedKey:
          spins = 0;
          return kit::Key{static_cast<uint8_t>(item.value), true};
        case ScriptItem::Kind::Click:
          spins = 0;
          return kit::Key(MouseClick{(item.value >> 16) != 0
                                         ? MouseClick::Button::Right
                                         : MouseClick::Button::Left,
                                     static_cast<int>(item.value & 0xFF),
                                     static_cast<int>(item.value >> 8 & 0xFF)});
        case ScriptItem::Kind::Break: breakFlag = true; return std::nullopt;
        case ScriptItem::Kind::Mark:
          markedWrites = terminalWrites.size();
          break;
        case ScriptItem::Kind::Idle:
          // An idle stretch that began while the program did not read keys
          // has partly passed already.
          Advance(idleEnds && *idleEnds > micros ? *idleEnds - micros
                  : idleEnds                     ? 0
                                                 : uint64_t{item.value} * 1000);
          idleEnds.reset();
          break;
      }
    }
  }
  // Keys typed while the program runs on: an idle stretch at the head of
  // the script runs down with the virtual time that passes.
  bool KeyWaiting(Screen& screen) override {
    Present(screen);
    if (++spins > kSpinLimit) {
      // Polling for a key that the script will never bring, or through an
      // idle stretch without pausing: the run ends, or the stretch passes.
      if (script.empty()) throw ScriptEnded{};
      if (idleEnds && *idleEnds > micros) Advance(*idleEnds - micros);
    }
    return Arrived();
  }
  // Whether the next key of the script has arrived by now; a Ctrl-Break
  // that arrives sets the flag, during a pause as at any other time.
  bool Arrived() {
    while (!script.empty() && (script.front().kind == ScriptItem::Kind::Idle ||
                               script.front().kind == ScriptItem::Kind::Mark)) {
      if (script.front().kind == ScriptItem::Kind::Mark) {
        markedWrites = terminalWrites.size();
      } else {
        if (!idleEnds) {
          idleEnds = micros + uint64_t{script.front().value} * 1000;
        }
        if (micros < *idleEnds) return false;
        idleEnds.reset();
      }
      script.pop_front();
    }
    if (script.empty()) return false;
    if (script.front().kind == ScriptItem::Kind::Break) {
      script.pop_front();
      breakFlag = true;
    }
    return true;
  }
  bool BreakRequested() override { return breakFlag; }
  bool functionKeysTaken = false;
  bool FunctionKeysMayBeTaken() const override { return functionKeysTaken; }
  void DiscardKeys() override {
    while (!script.empty() && script.front().kind != ScriptItem::Kind::Break) {
      if (script.front().kind == ScriptItem::Kind::Mark) {
        markedWrites = terminalWrites.size();
      }
      script.pop_front();
    }
  }
  void SleepMs(Screen& screen, uint16_t milliseconds) override {
    Present(screen);
    Advance(uint64_t{milliseconds} * 1000);
    Arrived();
  }
  // The frame clock counts nanoseconds; the virtual clock, microseconds,
  // so a frame starts at the first whole microsecond in it.
  void AdvanceToFrameStart(int64_t nanos) {
    Advance(static_cast<uint64_t>((nanos + 999) / 1000) - micros);
  }
  void WaitFrames(Screen& screen, int count) override {
    Present(screen);
    const int64_t end = FrameStartAfter(Nanos(), count);
    // An idle stretch of the script that comes up now starts at the end of
    // the first frame, as it did when pauses went frame by frame.
    AdvanceToFrameStart(NextFrameStart(Nanos()));
    Arrived();
    AdvanceToFrameStart(end);
    frames += static_cast<uint64_t>(count);
    Arrived();
  }
  ClockReading Reading() const {
    const uint64_t centis = ((startMicros + micros) % kMicrosPerDay) / 10000;
    return ClockReading{static_cast<uint8_t>(centis / 360000),
                        static_cast<uint8_t>(centis / 6000 % 60),
                        static_cast<uint8_t>(centis / 100 % 60),
                        static_cast<uint8_t>(centis % 100)};
  }
  ClockReading TimeOfDay(Screen&) override {
    if (++spins > kSpinLimit) {
      // Polling the clock without pausing: it moves on a hundredth.
      const uint64_t now = startMicros + micros;
      Advance((now / 10000 + 1) * 10000 - now);
    }
    return Reading();
  }
  void WaitForClockChange(Screen& screen, const ClockReading& from) override {
    Present(screen);
    if (onClockWait) onClockWait();
    if (!(Reading() == from)) return;
    const uint64_t now = startMicros + micros;
    Advance((now / 10000 + 1) * 10000 - now);
  }
  [[noreturn]] void Exit(Screen& screen, int code, std::string_view) override {
    Present(screen);
    throw ProgramExited{code};
  }
};

VirtualConsole::VirtualConsole(const ProgramDescription& description,
                               ClockReading start)
    : state_(std::make_unique<State>(description)) {
  state_->startMicros =
      ((start.hours * 60ull + start.minutes) * 60 + start.seconds) * 1000000 +
      start.hundredths * 10000ull;
}

VirtualConsole::~VirtualConsole() {
  if (!state_->ran) UninstallConsole();
}

VirtualConsole& VirtualConsole::Play(const KeyScript& script) {
  state_->script.insert(state_->script.end(), script.Items().begin(),
                        script.Items().end());
  return *this;
}

VirtualConsole& VirtualConsole::Type(std::string_view keys) {
  return Play(KeyScript().Type(keys));
}

VirtualConsole& VirtualConsole::TypeLine(std::string_view text) {
  return Play(KeyScript().TypeLine(text));
}

VirtualConsole& VirtualConsole::Key(uint8_t scanCode, int times) {
  return Play(KeyScript().Key(scanCode, times));
}

VirtualConsole& VirtualConsole::Click(int column, int row, bool right) {
  return Play(KeyScript().Click(column, row, right));
}

VirtualConsole& VirtualConsole::Break() { return Play(KeyScript().Break()); }

VirtualConsole& VirtualConsole::Idle(uint32_t milliseconds) {
  return Play(KeyScript().Idle(milliseconds));
}

VirtualConsole& VirtualConsole::Mark() { return Play(KeyScript().Mark()); }

VirtualConsole& VirtualConsole::OnClockWait(std::function<void()> look) {
  state_->onClockWait = std::move(look);
  return *this;
}

void VirtualConsole::SetArguments(const std::vector<std::string>& arguments) {
  std::vector<char*> argv{nullptr};
  for (const std::string& argument : arguments) {
    argv.push_back(const_cast<char*>(argument.c_str()));
  }
  state_->commandTail =
      JoinArguments(static_cast<int>(argv.size()), argv.data());
}

void VirtualConsole::SetFunctionKeysMayBeTaken(bool taken) {
  state_->functionKeysTaken = taken;
}

RunResult VirtualConsole::Run(const std::function<void()>& program) {
  InstallConsole(*state_, state_->commandTail);
  state_->ran = false;
  RunResult result;
  try {
    program();
    result.exited = true;
    result.exitCode = 1;
  } catch (const ProgramExited& exited) {
    result.exited = true;
    result.exitCode = exited.code;
  } catch (const ScriptEnded&) {
    result.scriptEnded = true;
  } catch (const ClockRanOut&) {
    result.clockRanOut = true;
  }
  state_->Present(TheScreen());
  state_->finalScreen = TheScreen();
  state_->ran = true;
  UninstallConsole();
  return result;
}

int VirtualConsole::Rows() const { return state_->Shown().Rows(); }

uint8_t VirtualConsole::CharAt(int column, int row) const {
  return state_->Shown().At(column, row).character;
}

int VirtualConsole::ColorAt(int column, int row) const {
  const Attr attr = state_->Shown().At(column, row).attr;
  return attr == kStartupAttr ? kStartupColor : (attr & 15);
}

bool VirtualConsole::BlinksAt(int column, int row) const {
  return Blinks(state_->Shown().At(column, row).attr);
}

std::string VirtualConsole::Text(int column, int row, int length) const {
  std::string text;
  for (int i = 0; i < length && column + i <= Screen::kColumns; ++i) {
    text += static_cast<char>(CharAt(column + i, row));
  }
  return text;
}

std::string VirtualConsole::RowText(int row) const {
  std::string text = Text(1, row, Screen::kColumns);
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

int VirtualConsole::CursorColumn() const {
  return state_->Shown().CursorColumn();
}

int VirtualConsole::CursorRow() const { return state_->Shown().CursorRow(); }

std::string VirtualConsole::Dump() const {
  std::string dump = "\n";
  for (int row = 1; row <= Rows(); ++row) {
    if (row < 10) dump += ' ';
    dump += std::to_string(row) + "|";
    dump += RowText(row);
    dump += '\n';
  }
  return dump;
}

std::vector<std::string> VirtualConsole::TranscriptLines() const {
  return state_->scrollback.Lines();
}

int VirtualConsole::Beeps() const { return state_->Shown().TotalBeeps(); }

uint64_t VirtualConsole::ElapsedMs() const { return state_->micros / 1000; }

uint64_t VirtualConsole::Frames() const { return state_->frames; }

ClockReading VirtualConsole::Now() const { return state_->Reading(); }

void VirtualConsole::RecordTerminalOutput(const TerminalTraits& traits) {
  state_->presenter = Presenter(traits);
  state_->recording = true;
}

const std::vector<std::string>& VirtualConsole::TerminalWrites() const {
  return state_->terminalWrites;
}

std::vector<std::string> VirtualConsole::TerminalWritesSinceMark() const {
  const std::vector<std::string>& writes = state_->terminalWrites;
  return {writes.begin() + static_cast<std::ptrdiff_t>(state_->markedWrites),
          writes.end()};
}

std::vector<std::string> VirtualConsole::WindowRows(int windowRows) const {
  return WindowRows(Screen::kColumns, windowRows);
}

std::vector<std::string> VirtualConsole::WindowRows(int windowColumns,
                                                    int windowRows) const {
  const Screen& screen = state_->Shown();
  Viewport viewport(state_->Description());
  viewport.Resize({windowColumns, windowRows});
  viewport.Follow(screen);
  std::vector<std::string> rows;
  for (int row = 1; row <= windowRows; ++row) {
    std::string text;
    for (int column = 1; column <= windowColumns; ++column) {
      const Place place{column, row};
      text +=
          viewport.ShowsNotice()
              ? ' '
              : static_cast<char>(viewport.View().At(screen, place).character);
    }
    text.erase(text.find_last_not_of(' ') + 1);
    rows.push_back(text);
  }
  return rows;
}

}  // namespace kit
