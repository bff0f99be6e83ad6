// The terminal session: everything a device does with a terminal that is
// not input and output itself. It keeps the presenter (the bytes that show
// the screen), the viewport (what the window shows of it, where a click
// lands), the present schedule, and the queue of keys the key decoder
// makes of what the terminal sends; it decides when to present and when
// to wait, and for how long: the blink's next phase, the decoder's settle
// deadline, a change that is due. It makes no system call: its device
// gives it a TerminalLink (terminal_link.h) to read, write, wait and tell
// the time through, so it runs the same on a real terminal, on the page's
// terminal, and on a fake one in a test.
//
// Its rules, for every device alike:
// - While keys are queued the program does not really wait: what they
//   change shows once a frame at most (the terminal is given its turn
//   then), and all of it as soon as none is left. A present that is due
//   always has a wake-up: the session never waits with nothing to end the
//   wait while something is not shown.
// - Keys typed while the window shows the size notice are dropped, those
//   queued when it comes up too; Ctrl-C still ends the program at once.
//   The first key typed once the picture is back is the first that acts.
// - A click is placed through the view the window showed when it came and
//   reported to the viewport when the program takes it.
// - Esc and a digit type F1 to F10 wherever a single key is asked for,
//   also while the program only polls; only a typed line reads Esc alone.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "console_kit.h"
#include "device.h"
#include "escape_sequences.h"
#include "key.h"
#include "key_queue.h"
#include "present_schedule.h"
#include "presenter.h"
#include "screen.h"
#include "terminal_link.h"
#include "terminal_traits.h"
#include "viewport.h"
#include "window_size.h"

namespace kit {

class TerminalSession {
 public:
  // link must outlive the session; epoch: the link's clock now, where the
  // frames start; window: the window's size at the start.
  TerminalSession(TerminalLink& link, const TerminalTraits& traits,
                  const ProgramDescription& description, int64_t epoch,
                  WindowSize window);
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;

  // --- what the device tells the session (from TerminalLink::Service)
  // The window's size, as the terminal reports it after a resize (or a
  // stop: it may have been resized meanwhile). What the terminal shows may
  // have changed with it, so the next present repaints everything, as
  // after Forget.
  void WindowChanged(WindowSize window);
  // The terminal may show other than the last present (a continue after a
  // stop): the next present repaints everything.
  void Forget();
  // The colors are shown for this background from now on.
  void SetBackground(Background background);

  const TerminalTraits& Traits() const { return traits_; }
  const Viewport& View() const { return viewport_; }
  bool InPicture() const { return presenter_.InPicture(); }
  const KeyQueue& Keys() const { return keys_; }
  // The palette entries the terminal may hold as the picture set them
  // (blink_palette.h), which every way out gives back: those set by the
  // bytes written last, and while bytes are being written those set
  // before them too.
  esc::PaletteEntries PaletteToReset() const;

  // --- the start-up questions (startup_questions.h)
  // Sends them; their answers are taken as they come, with the keys.
  // askScreenRows: how many rows fit on the terminal's screen is asked too.
  void Ask(bool askScreenRows);
  // How many rows fit on the terminal's screen, once it told, and whether
  // it was asked.
  std::optional<int> ScreenRows() const { return screenRows_; }
  bool ScreenRowsAsked() const { return screenRowsAsked_; }
  // Before the program leaves or stops: waits for the answers still to
  // come, until the deadline at the latest, and drops them with whatever
  // else came, so that none reaches the shell.
  void FinishAnswers(int64_t deadline);

  // --- what the console asks of a device (device.h)
  // Shows the screen as it stands now; at the switch to the picture the
  // link may act first (TerminalLink::BeforePicture).
  void Present(Screen& screen);
  // Brings the terminal up to date with the screen through the viewport,
  // in one write.
  void Show(Screen& screen);
  void Changed(Screen& screen);
  std::optional<Key> ReadKey(Screen& screen, KeyReading reading);
  bool KeyWaiting(Screen& screen);
  bool BreakRequested();
  void DiscardKeys() { keys_.Discard(); }
  // Until deadline on the link's clock, keeping the screen shown and the
  // keys read meanwhile.
  void SleepUntil(Screen& screen, int64_t deadline);
  // A pause that takes no time (a fixed clock's): the terminal gets its
  // turn, and what came meanwhile is read.
  void TakeTurn(Screen& screen);
  void WaitFrames(Screen& screen, int count);

  // --- the ways out
  // Appends what takes the terminal out of the picture and back to its
  // own colors, and windowUndo, which gives the window its old size back
  // (before a stop).
  void Leave(std::string_view windowUndo, std::string& out);
  // Appends what gives the terminal back at the end (Presenter::GiveBack).
  void GiveBack(std::string_view lastWords, std::string_view windowUndo,
                std::string& out);

 private:
  // Reads what the terminal sent into the queue, if it has room, or
  // settles what silence settles; uses the answers that came.
  void TakeInput();
  void TakeAnswers();
  // The link's wait, ended also by the blink's next phase and by a present
  // that falls due.
  void Wait(Screen& screen, std::optional<int64_t> deadline, bool watchInput);
  // Called after a present, which saw whether any cell blinks. A terminal
  // that blinks by itself needs no wake-up for it.
  bool Blinking(const Screen& screen) const;
  void Send(bool wasInPicture, uint32_t paletteBefore);

  TerminalLink& link_;
  TerminalTraits traits_;
  Presenter presenter_;
  Viewport viewport_;
  KeyQueue keys_;
  PresentSchedule schedule_;
  // Kept from one present to the next, so presenting allocates nothing
  // once they have grown to the largest update.
  ScreenJournal journal_;
  std::string out_;
  std::string input_;
  // Whether the terminal may show other than the screen as last presented
  // (the window was resized, the program continued after a stop, nothing
  // presented yet), so a present must look at every cell; and the blink
  // phase and blinking of the last present that did.
  bool stale_ = true;
  bool shownBlinkVisible_ = true;
  bool shownBlinking_ = false;
  // The terminal sends nothing any more.
  bool closed_ = false;
  uint32_t paletteInFlight_ = 0;
  std::optional<int> screenRows_;
  bool screenRowsAsked_ = false;
};

}  // namespace kit
