// The presenter turns the screen model into the bytes that bring a terminal
// up to date. Until a program switches to 50 rows it sends a transcript into
// the terminal's own screen and scrollback; at 50 rows it keeps a picture on
// the alternate screen in step with the model by sending only the cells
// that changed. It writes nothing itself, so tests can read its bytes.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "console_kit.h"
#include "screen.h"
#include "terminal_traits.h"
#include "window_size.h"
#include "window_view.h"

namespace kit {

class Presenter {
 public:
  explicit Presenter(TerminalTraits traits = {}) : traits_(traits) {}

  // What the program asks of the picture: its layout for windows of fewer
  // than 50 rows (none: they show the notice) and mouse reporting.
  void Describe(const ProgramDescription& description);

  // Appends the bytes that make the terminal show the screen as it is now,
  // with what the journal says happened since the last update (the
  // transcript and the beeps). blinkVisible is the phase of the blink
  // clock: blinking cells show their glyph in the on phase and a blank in
  // the off phase.
  void Update(const Screen& screen, const ScreenJournal& journal,
              bool blinkVisible, WindowSize window, std::string& out);
  // The terminal's picture and state are no longer known (after a suspend
  // or a resize): the next update repaints everything.
  void Forget();
  // Appends the bytes that take the terminal out of the picture regime.
  void Leave(std::string& out);
  // Appends what puts the terminal's colors back to its own, if needed.
  void ResetRendition(std::string& out);
  bool InPicture() const { return inPicture_; }
  // A window of this size shows the picture rather than the notice.
  bool PictureFits(WindowSize window) const;
  // The screen cell that the picture shows at a window cell, if any.
  std::optional<Place> ScreenPlaceAt(Place window) const;

 private:
  struct Shown {
    uint8_t character = ' ';
    int8_t color = -1;  // -1 the terminal's default foreground
  };

  void Transcribe(const std::vector<TranscriptEvent>& transcript,
                  std::string& out);
  void Enter(std::string& out);
  void Paint(const Screen& screen, bool blinkVisible, std::string& out);
  void ShowSizeNotice(WindowSize window, std::string& out);
  // The view for the window, following the screen's focus.
  void FollowFocus(const Screen& screen, WindowSize window);
  // The field's rows on the terminal move by rows (up when positive) to
  // where the view has scrolled, if that costs less than sending them.
  void ScrollField(int rows, std::string& out);
  void ClearPicture(std::string& out);
  // exact: the column must be right even after glyphs of unknown width.
  void MoveTo(int column, int row, bool exact, std::string& out);
  bool GapRewritable(int toColumn) const;
  void Color(int color, bool blink, std::string& out);
  void Glyph(uint8_t character, std::string& out) const;

  TerminalTraits traits_;
  SmallWindowLayout (*layout_)(int windowRows) = nullptr;
  bool mouse_ = false;
  // What the window shows of the screen; the window rows it was composed
  // for (0: to be composed), and the field's top row the terminal shows.
  WindowView view_;
  int viewRows_ = 0;
  int shownFieldTop_ = 0;
  std::optional<Place> lastFieldFocus_;
  bool inPicture_ = false;
  bool repaint_ = false;
  bool noticeShown_ = false;
  WindowSize noticeSize_;
  std::array<Shown, Screen::kColumns * Screen::kMaxRows> shown_{};
  int cursorColumn_ = 0;  // 0: not known
  int cursorRow_ = 0;
  // Only narrow glyphs were written since the cursor was last placed by
  // column, so relative moves land where they should.
  bool columnCertain_ = false;
  // The rendition in force on the terminal: its own at the start, so plain
  // text in the start-up color needs no sequence at all.
  bool renditionKnown_ = true;
  int color_ = -1;
  bool bold_ = false;
  bool blink_ = false;
  // The picture's bytes of one update, kept so painting allocates nothing
  // once the buffer has grown to the largest picture.
  std::string pictureBytes_;
};

}  // namespace kit
