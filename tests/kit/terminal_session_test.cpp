// The terminal session on a fake terminal and a fake clock: what it shows
// and when, the keys it hands the program, the clicks, Esc and a digit,
// the blink and the notice. Every device runs this session, so what holds
// here holds on a real terminal and on the page alike.
#include "terminal_session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "frame_clock.h"
#include "tall_field.h"

namespace kit {
namespace {

constexpr int64_t kMs = 1000000;

// A terminal the session reads, writes and waits on. What it sends and its
// window's size change at set times of its clock; a wait passes the time
// to the first of its deadline and the next thing that ends it. A wait
// with nothing to end it ends the run (the program waits for good), and so
// does one that would end later than a minute after the last event.
class FakeTerminal final : public TerminalLink {
 public:
  struct WaitsForGood {};

  FakeTerminal& SendAt(int64_t ms, std::string bytes) {
    events_.push_back({ms * kMs, std::move(bytes), std::nullopt});
    lastEvent_ = std::max(lastEvent_, ms * kMs);
    return *this;
  }
  FakeTerminal& ResizeAt(int64_t ms, WindowSize window) {
    events_.push_back({ms * kMs, {}, window});
    lastEvent_ = std::max(lastEvent_, ms * kMs);
    return *this;
  }
  void Attach(TerminalSession& session, Screen& screen) {
    session_ = &session;
    screen_ = &screen;
  }

  int64_t now = 0;
  // When Ctrl-C comes as a signal, if it does.
  std::optional<int64_t> breakAt;
  int waits = 0;
  // Every write, with the time it was made at.
  std::vector<std::pair<int64_t, std::string>> writes;
  int yields = 0;
  // The screen had changes not shown when a wait without an end began.
  bool waitedForGoodWithChanges = false;

  std::string WrittenSince(int64_t ms) const {
    std::string all;
    for (const auto& [at, bytes] : writes) {
      if (at >= ms * kMs) all += bytes;
    }
    return all;
  }

  int64_t Now() override { return now; }
  void Write(std::string_view bytes) override {
    writes.emplace_back(now, std::string(bytes));
  }
  bool Read(std::string& into, size_t most) override {
    Arrive();
    const size_t n = std::min(most, input_.size());
    into.append(input_, 0, n);
    input_.erase(0, n);
    return true;
  }
  size_t Unread() const { return input_.size(); }

  void Wait(std::optional<int64_t> deadline, bool watchInput) override {
    ++waits;
    Arrive();
    if ((watchInput && !input_.empty()) || window_) return;
    std::optional<int64_t> next;
    for (const Event& event : events_) {
      if (event.window || watchInput) {
        next = event.at;
        break;
      }
    }
    if (deadline && (!next || *deadline <= *next)) {
      if (!next && *deadline > lastEvent_ + 60000 * kMs) throw WaitsForGood{};
      now = std::max(now, *deadline);
      return;
    }
    if (!next) {
      waitedForGoodWithChanges = screen_ != nullptr && screen_->HasChanged();
      throw WaitsForGood{};
    }
    now = *next;
    Arrive();
  }
  void Yield() override { ++yields; }
  // The palette entries the session would have a signal give back, at
  // each change of what a signal sends.
  void MayBeInPicture(bool) override {
    if (session_ != nullptr) {
      paletteToReset.push_back(session_->PaletteToReset().entries);
    }
  }
  std::vector<uint32_t> paletteToReset;
  bool BreakSignalled() override { return breakAt && now >= *breakAt; }
  // As the terminal device does on a resize.
  void Service() override {
    Arrive();
    if (!window_) return;
    session_->WindowChanged(*window_);
    window_.reset();
  }

 private:
  struct Event {
    int64_t at;
    std::string bytes;
    std::optional<WindowSize> window;
  };
  void Arrive() {
    while (!events_.empty() && events_.front().at <= now) {
      Event& event = events_.front();
      if (event.window) {
        window_ = event.window;
      } else {
        input_ += event.bytes;
      }
      events_.pop_front();
    }
  }

  std::deque<Event> events_;
  int64_t lastEvent_ = 0;
  std::string input_;
  std::optional<WindowSize> window_;
  TerminalSession* session_ = nullptr;
  Screen* screen_ = nullptr;
};

ProgramDescription SmallWindowProgram() {
  ProgramDescription description;
  description.smallWindowLayout = kit_test::TallFieldLayout;
  description.mouse = true;
  return description;
}

// A session on the fake terminal with a picture of 50 rows, the focus on
// the field's top row.
struct SessionRig {
  explicit SessionRig(WindowSize window, const ProgramDescription& description =
                                             SmallWindowProgram())
      : session(terminal, TerminalTraits{}, description, 0, window) {
    terminal.Attach(session, screen);
    screen.SetMode(50);
    screen.MoveCursor(40, 3);
    session.Present(screen);  // the picture shows
  }
  // The program reads keys until the terminal has nothing more to send;
  // act is what it does with each.
  std::vector<Key> ReadKeys(
      KeyReading reading = KeyReading::SingleKey,
      const std::function<void(const Key&)>& act = [](const Key&) {}) {
    std::vector<Key> keys;
    try {
      while (std::optional<Key> key = session.ReadKey(screen, reading)) {
        keys.push_back(*key);
        act(*key);
      }
    } catch (const FakeTerminal::WaitsForGood&) {
    }
    return keys;
  }

  FakeTerminal terminal;
  Screen screen;
  TerminalSession session;
};

// The notice is redrawn for every new size of a window too small for the
// picture, however many keys were typed while it showed: a present that
// is due always has a wake-up.
TEST(TerminalSession, TheNoticeFollowsEachResizeWhateverWasTyped) {
  struct Case {
    int keys;
    WindowSize second;
    std::string shown;
  };
  for (const Case& c : {Case{0, {39, 50}, "The window is 39 by 50 now"},
                        Case{1, {39, 50}, "The window is 39 by 50 now"},
                        Case{2, {39, 50}, "The window is 39 by 50 now"},
                        Case{3, {39, 50}, "The window is 39 by 50 now"},
                        Case{2, {40, 10}, "The window is 40 by 10 now"}}) {
    SessionRig rig({80, 50});
    rig.terminal.ResizeAt(1000, {80, 19});
    for (int i = 0; i < c.keys; ++i) {
      rig.terminal.SendAt(1100 + 300 * i, "\x1b[C");
    }
    rig.terminal.ResizeAt(3000, c.second);
    EXPECT_EQ(rig.ReadKeys(), std::vector<Key>{}) << c.keys;
    EXPECT_NE(rig.terminal.WrittenSince(3000).find(c.shown), std::string::npos)
        << c.keys << " keys: " << rig.terminal.WrittenSince(3000);
    EXPECT_FALSE(rig.terminal.waitedForGoodWithChanges);
  }
}

// Keys typed while the notice shows are dropped, as are those queued when
// it came up; Ctrl-C still ends the program at once, and the first key
// typed once the picture is back is the first that acts.
TEST(TerminalSession, KeysTypedAtTheNoticeAreDroppedButCtrlCActs) {
  SessionRig rig({80, 50});
  rig.terminal.SendAt(1000, "ab")
      .ResizeAt(1000, {80, 15})
      .SendAt(1100, "cd\x1b[C")
      .ResizeAt(2000, {80, 50})
      .SendAt(2100, "e");
  // The program is busy when a and b come, and the window shrinks.
  rig.terminal.now = 1500 * kMs;
  EXPECT_EQ(rig.ReadKeys(), (std::vector<Key>{Key('e', false)}));

  SessionRig broken({80, 50});
  broken.terminal.ResizeAt(1000, {80, 15}).SendAt(1100, "x\x03y");
  EXPECT_EQ(broken.ReadKeys(), std::vector<Key>{});
  EXPECT_TRUE(broken.session.BreakRequested());
  EXPECT_EQ(broken.terminal.now, 1100 * kMs);
}

// While keys are queued the program does not wait: what they change shows
// once a frame at most, the terminal given its turn each time, and all of
// it once none is left.
TEST(TerminalSession, QueuedKeysShowOnceAFrame) {
  SessionRig rig({80, 50});
  const std::string paste(2000, 'k');
  rig.terminal.SendAt(1000, paste);
  rig.terminal.now = 0;
  int handled = 0;
  const std::vector<Key> keys =
      rig.ReadKeys(KeyReading::SingleKey, [&](const Key&) {
        // Each key costs the program a millisecond and changes a cell.
        rig.terminal.now += kMs;
        rig.screen.MoveCursor(1 + handled % 80, 10);
        rig.screen.Write('k');
        ++handled;
      });
  ASSERT_EQ(keys.size(), paste.size());
  // 2000 ms of keys: a present every frame of 1/70 s, give or take the
  // millisecond of the key under way.
  std::vector<int64_t> presents;
  for (const auto& [at, bytes] : rig.terminal.writes) {
    if (at >= 1000 * kMs) presents.push_back(at);
  }
  ASSERT_GE(presents.size(), 100u);
  for (size_t i = 1; i + 1 < presents.size(); ++i) {
    EXPECT_GE(presents[i] - presents[i - 1], kFrameNanos) << i;
    EXPECT_LE(presents[i] - presents[i - 1], kFrameNanos + 2 * kMs) << i;
  }
  EXPECT_EQ(rig.terminal.yields, static_cast<int>(presents.size()) - 1);
  EXPECT_EQ(presents.back(), 3000 * kMs) << "the last key's";
}

// A paste far longer than the key queue: what the queue cannot hold waits
// in the terminal, a program that pauses between keys is woken by time
// alone while the queue is full, and a Ctrl-C behind the paste ends the
// program at once.
TEST(TerminalSession, ALongPasteWaitsInTheTerminalAndCtrlCStillActs) {
  SessionRig rig({80, 50});
  const size_t pasted = 20000;
  rig.terminal.SendAt(1000, std::string(pasted, 'k'));
  rig.terminal.breakAt = 4000 * kMs;
  rig.terminal.now = 1000 * kMs;
  int taken = 0;
  int waitsBefore = 0;
  bool ended = false;
  while (!ended && rig.terminal.now < 10000 * kMs) {
    if (rig.session.KeyWaiting(rig.screen)) {
      ended = !rig.session.ReadKey(rig.screen, KeyReading::SingleKey);
      ++taken;
    }
    // A step of a game that reads a key a step, as pelmindo does.
    waitsBefore = rig.terminal.waits;
    rig.session.SleepUntil(rig.screen, rig.terminal.now + 60 * kMs);
    ASSERT_LE(rig.terminal.waits - waitsBefore, 2) << "woken by time alone";
    ended = ended || rig.session.BreakRequested();
  }
  EXPECT_TRUE(ended);
  EXPECT_EQ(rig.terminal.now, 4000 * kMs) << "the step Ctrl-C came in";
  EXPECT_EQ(taken, 50);
  EXPECT_GE(rig.terminal.Unread(),
            pasted - KeyQueue::kLimit - KeyQueue::kReadSize);
}

// A click is placed through the view the window showed when it came, and
// the viewport hears when the program takes it: a click near the view's
// bottom edge moves the focus there without scrolling the field under the
// pointer, so the next click on the same window row lands on the same cell.
TEST(TerminalSession, ClicksLandWhereTheyWereMadeAndLeaveTheViewStill) {
  SessionRig rig({80, 24});
  rig.terminal.SendAt(1000, "\x1b[<2;40;22M\x1b[<2;40;22m")
      .SendAt(1500, "\x1b[<2;40;22M\x1b[<2;40;22m");
  std::vector<Place> landed;
  rig.ReadKeys(KeyReading::SingleKey, [&](const Key& key) {
    ASSERT_TRUE(key.click.has_value());
    landed.push_back({key.click->column, key.click->row});
    rig.screen.MoveCursor(key.click->column, key.click->row);
  });
  EXPECT_EQ(landed, (std::vector<Place>{{40, 23}, {40, 23}}));
  EXPECT_EQ(rig.session.View().View().FieldTop(), 3);
}

// Esc and a digit type a function key where the program polls for a key
// and pauses between polls, as where it waits for one; a typed line reads
// Esc alone.
TEST(TerminalSession, EscAndADigitTypeAFunctionKeyWhileTheProgramPolls) {
  for (const bool afterLine : {false, true}) {
    SessionRig rig({80, 50});
    if (afterLine) {
      rig.terminal.SendAt(10, "7\r");
      ASSERT_EQ(rig.session.ReadKey(rig.screen, KeyReading::TypedLine),
                Key('7', false));
      ASSERT_EQ(rig.session.ReadKey(rig.screen, KeyReading::TypedLine),
                Key(key::Enter, false));
    }
    rig.terminal.SendAt(1000, "\x1b").SendAt(1300, "9");
    std::optional<Key> polled;
    while (rig.terminal.now < 3000 * kMs && !polled) {
      if (rig.session.KeyWaiting(rig.screen)) {
        polled = rig.session.ReadKey(rig.screen, KeyReading::SingleKey);
      }
      rig.session.SleepUntil(rig.screen, rig.terminal.now + 40 * kMs);
    }
    EXPECT_EQ(polled, Key(scan::F9, true)) << afterLine;
  }
  SessionRig line({80, 50});
  line.terminal.SendAt(1000, "\x1b").SendAt(1300, "9");
  EXPECT_EQ(line.ReadKeys(KeyReading::TypedLine),
            (std::vector<Key>{Key(key::Esc, false), Key('9', false)}));
}

// A blinking cell changes its phase every 16 frames while the program waits
// for a key, and nothing is sent while nothing blinks.
TEST(TerminalSession, BlinkingCellsFollowTheFrameClock) {
  SessionRig rig({80, 50});
  rig.screen.SetColor(0x8f);
  rig.screen.MoveCursor(10, 10);
  rig.screen.Write('*');
  rig.terminal.SendAt(2000, "q");
  EXPECT_EQ(rig.ReadKeys(), (std::vector<Key>{Key('q', false)}));
  std::vector<int64_t> toggles;
  for (const auto& [at, bytes] : rig.terminal.writes) {
    if (at > 0 && at <= 2000 * kMs) toggles.push_back(at);
  }
  ASSERT_GE(toggles.size(), 2u);
  for (size_t i = 0; i < toggles.size(); ++i) {
    EXPECT_EQ(toggles[i],
              FrameStart(static_cast<int64_t>(i + 1) * kBlinkFrames));
  }

  SessionRig still({80, 50});
  still.terminal.SendAt(2000, "q");
  still.ReadKeys();
  EXPECT_EQ(still.terminal.writes.size(), 1u) << "the first picture only";
  EXPECT_EQ(still.terminal.writes[0].first, 0);
}

}  // namespace
}  // namespace kit

namespace kit {
namespace {

// A session on a terminal that may be asked, its questions sent.
struct AskingRig {
  AskingRig() : session(terminal, Asked(), SmallWindowProgram(), 0, {80, 50}) {
    terminal.Attach(session, screen);
    session.Ask(false);
  }
  static TerminalTraits Asked() {
    TerminalTraits traits;
    traits.answersQuestions = true;
    return traits;
  }
  FakeTerminal terminal;
  Screen screen;
  TerminalSession session;
};

// The questions go out before anything else and nothing waits for their
// answers: the picture shows at once in the dark background's colors, and
// when the terminal's answer comes, seconds late and in pieces, it is
// painted again in the light one's. No byte of the answers is a key.
TEST(TerminalSession, TheFirstPictureNeverWaitsForTheAnswers) {
  AskingRig rig;
  EXPECT_EQ(rig.terminal.WrittenSince(0).find("\x1b]11;?"), 0u);
  rig.screen.SetMode(50);
  rig.screen.SetColor(15);
  rig.screen.Write('A');
  rig.session.Present(rig.screen);
  EXPECT_EQ(rig.terminal.now, 0);
  EXPECT_NE(rig.terminal.WrittenSince(0).find("97m"), std::string::npos);
  rig.terminal.SendAt(2000, "\x1b]11;rgb:ff")
      .SendAt(2100, "ff/ffff/ffff\x1b")
      .SendAt(2200, "\\\x1b[?62;22c")
      .SendAt(2500, "q");
  std::vector<Key> keys;
  try {
    while (std::optional<Key> key =
               rig.session.ReadKey(rig.screen, KeyReading::SingleKey)) {
      keys.push_back(*key);
    }
  } catch (const FakeTerminal::WaitsForGood&) {
  }
  EXPECT_EQ(keys, std::vector<Key>{Key('q', false)});
  EXPECT_EQ(rig.terminal.WrittenSince(1).find("38;5;"),
            rig.terminal.WrittenSince(1).find("38;5;16m"))
      << "white on a light background is black";
  EXPECT_NE(rig.terminal.WrittenSince(2200).find("38;5;16m"),
            std::string::npos);
}

// Before the program leaves or stops it waits for the answers still to
// come, until the device attributes answer or the deadline, and drops
// them with whatever was typed meanwhile.
TEST(TerminalSession, AnswersStillToComeAreWaitedForBrieflyAndDropped) {
  struct Case {
    int64_t answeredAtMs;
    int64_t finishedAtMs;
  };
  for (const Case c : {Case{200, 200}, Case{1500, 300}}) {
    AskingRig rig;
    rig.terminal.SendAt(100, "x").SendAt(c.answeredAtMs,
                                         "\x1bP1$r4 q\x1b\\\x1b[?62;22c");
    rig.session.FinishAnswers(300 * kMs);
    EXPECT_EQ(rig.terminal.now, c.finishedAtMs * kMs) << c.answeredAtMs;
    EXPECT_FALSE(rig.session.Keys().AwaitingAnswers());
    EXPECT_FALSE(rig.session.Keys().HasKey()) << c.answeredAtMs;
  }
}

}  // namespace
}  // namespace kit

namespace kit {
namespace {

// A terminal blinked by palette (kitty), with a blinking yellow star: the
// colors it needs are asked once the picture shows them, with the fence
// after them, and the answers, cut in pieces, are no keys. From then on a
// phase writes nothing but the slot's color, and every way out gives the
// slot back.
struct PaletteRig {
  PaletteRig()
      : session(terminal, Traits(), SmallWindowProgram(), 0, {80, 50}) {
    terminal.Attach(session, screen);
    session.Ask(false);
    screen.SetMode(50);
    screen.SetColor(0x8e);
    screen.MoveCursor(10, 10);
    screen.Write('*');
    screen.MoveCursor(1, 1);
  }
  static TerminalTraits Traits() {
    TerminalTraits traits;
    traits.answersQuestions = true;
    traits.blinksByPalette = true;
    return traits;
  }
  // Reads keys until the terminal is silent for good.
  std::vector<Key> ReadKeys() {
    std::vector<Key> keys;
    try {
      while (std::optional<Key> key =
                 session.ReadKey(screen, KeyReading::SingleKey)) {
        keys.push_back(*key);
      }
    } catch (const FakeTerminal::WaitsForGood&) {
    }
    return keys;
  }
  FakeTerminal terminal;
  Screen screen;
  TerminalSession session;
};

const std::string kYellowSlot = std::to_string(kFirstBlinkSlot + 14);
const std::string kSlotReset = "\x1b]104;" + kYellowSlot + "\x1b\\";

TEST(TerminalSession, APaletteTerminalAsksItsColorsAndThenOnlyFlipsTheSlot) {
  PaletteRig rig;
  rig.terminal.SendAt(100, "\x1b]11;rgb:0000/0000/0000\x1b\\\x1b[?62;22c")
      .SendAt(1000, "\x1b]4;11;rgb:ffff/ff")
      .SendAt(1100, "ff/0000\x1b")
      .SendAt(1200, "\\\x1b[?62;22c")
      .SendAt(3000, "q");
  EXPECT_EQ(rig.ReadKeys(), (std::vector<Key>{Key('q', false)}));
  const std::string first = rig.terminal.WrittenSince(0);
  const size_t asked = first.find(esc::AskPaletteColor(11));
  ASSERT_NE(asked, std::string::npos);
  EXPECT_EQ(first.find(esc::kAskDeviceAttributes, asked),
            asked + esc::AskPaletteColor(11).size())
      << "the fence right after the question";
  EXPECT_EQ(first.find(esc::kAskBackgroundColor, 1), std::string::npos)
      << "the background asked at the start only";
  // Before the answer the star is drawn at each phase; after it, each phase
  // is the slot's color and nothing else.
  int flips = 0;
  for (const auto& [at, bytes] : rig.terminal.writes) {
    if (at < 1300 * kMs) continue;
    ++flips;
    const bool visible = bytes.find("rgb:ff/ff/00") != std::string::npos;
    EXPECT_EQ(bytes, "\x1b]4;" + kYellowSlot + ";rgb:" +
                         (visible ? "ff/ff/00" : "00/00/00") + "\x1b\\")
        << at;
  }
  EXPECT_GE(flips, 5);
  EXPECT_EQ(rig.session.PaletteToReset().entries, 1u << 14);
  EXPECT_EQ(rig.terminal.paletteToReset.back(), 1u << 14)
      << "a signal gives the slot back";

  // The ways out: a stop, then the end.
  std::string stop;
  rig.session.Leave("", stop);
  EXPECT_NE(stop.find(kSlotReset), std::string::npos);
  EXPECT_EQ(rig.session.PaletteToReset().entries, 0u);
  rig.session.Forget();
  rig.session.Present(rig.screen);
  EXPECT_NE(rig.terminal.writes.back().second.find("\x1b]4;" + kYellowSlot),
            std::string::npos)
      << "set again on the way back";
  std::string end;
  rig.session.GiveBack("", "", end);
  EXPECT_NE(end.find(kSlotReset), std::string::npos);
}

// Back to the screen of 25 rows, the picture's slot is given back with it,
// and while those bytes are written a signal would still give it back.
TEST(TerminalSession, LeavingThePictureGivesTheSlotsBack) {
  PaletteRig rig;
  rig.terminal
      .SendAt(100,
              "\x1b]11;rgb:0000/0000/0000\x1b\\\x1b[?62;22c"
              "\x1b]4;11;rgb:ffff/ffff/0000\x1b\\\x1b[?62;22c")
      .SendAt(500, "q");
  rig.ReadKeys();
  ASSERT_EQ(rig.session.PaletteToReset().entries, 1u << 14);
  rig.terminal.paletteToReset.clear();
  rig.screen.SetMode(25);
  rig.session.Present(rig.screen);
  EXPECT_NE(rig.terminal.writes.back().second.find(kSlotReset),
            std::string::npos);
  EXPECT_EQ(rig.terminal.paletteToReset, (std::vector<uint32_t>{1u << 14, 0u}));
}

}  // namespace
}  // namespace kit
