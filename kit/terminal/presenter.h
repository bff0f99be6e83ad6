// The presenter turns the screen model into the bytes that bring a terminal
// up to date. Until a program switches to 50 rows it sends a transcript into
// the terminal's own screen and scrollback; at 50 rows it keeps a picture on
// the alternate screen in step with the model by sending only the cells
// that changed, as the viewport shows them (the view of the screen, or the
// notice that the window is too small). It writes nothing itself, so tests
// can read its bytes.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "blink_palette.h"
#include "key_decoder.h"
#include "screen.h"
#include "terminal_traits.h"
#include "viewport.h"
#include "window_view.h"

namespace kit {

class Presenter {
 public:
  explicit Presenter(TerminalTraits traits = {});

  // Appends the bytes that make the terminal show the screen as it is now,
  // with what the journal says happened since the last update (the
  // transcript and the beeps). blinkVisible is the phase of the blink
  // clock: blinking cells show their glyph in the on phase and a blank in
  // the off phase (where the terminal blinks by palette, their slot's
  // color in the on phase and the background's in the off phase). The
  // viewport has followed the screen as it is now.
  void Update(const Screen& screen, const ScreenJournal& journal,
              bool blinkVisible, const Viewport& viewport, std::string& out);
  // The terminal's picture and state are no longer known (after a suspend
  // or a resize): the next update repaints everything.
  void Forget();
  // Appends the bytes that take the terminal out of the picture regime,
  // the palette entries the picture set given back.
  void Leave(std::string& out);
  // Leave, with windowUndo (what gives the window its old size back)
  // before or after it, as the terminal needs (resizesInPicture).
  void LeaveAndShrink(std::string_view windowUndo, std::string& out);
  // Appends what puts the terminal's colors back to its own, if needed.
  void ResetRendition(std::string& out);
  // Appends what gives the terminal back at the end of a program:
  // windowUndo (what gives the window its old size back, before the last
  // words, which a shrinking window may drop), out of the picture, the message
  // the program ended with repeated on the terminal's own screen if it
  // stood in the picture, the colors reset.
  void GiveBack(std::string_view lastWords, std::string_view windowUndo,
                std::string& out);
  // The colors are shown for this background from now on; the picture
  // is painted again in them.
  void SetBackground(Background background);
  // The terminal told more of itself (its answers came): the colors and
  // the cursor style given back follow the traits from now on, and a
  // change of colors paints the picture again.
  void TakeTraits(const TerminalTraits& traits);
  bool InPicture() const { return inPicture_; }
  // Blinking cells are drawn by the kit, in the blink clock's phases; not
  // where the terminal blinks them itself, which needs no present at all.
  bool DrawsBlink() const { return !traits_.blinks; }
  // The terminal told colors of its own (its answers, as they came): where
  // it blinks by palette, cells of the colors now known blink so from the
  // next update on. True when that may change the picture.
  bool TakeColors(const TerminalReplies& replies);
  // Appends the questions the last updates found the blink by palette to
  // need (none asked twice); false when there are none.
  bool TakeQuestions(std::string& out);
  // The palette entries the picture set, for the way out to give back.
  esc::PaletteEntries PaletteSet() const { return palette_.Changed(); }

 private:
  // A shown cell's color whose ink has changed since it was sent.
  static constexpr int8_t kInkChanged = -2;
  struct Shown {
    uint8_t character = ' ';
    int8_t color = -1;   // -1 the terminal's default foreground
    bool blink = false;  // blinking by the terminal
    bool slot = false;   // in its color's blink slot
  };
  // Which of its character sets the terminal draws from: ASCII (shifted
  // in), the line-drawing set (shifted out), or not known.
  enum class Shift : uint8_t { Unknown, In, Out };
  // A cell shows as wanted: a blank as any blank, a glyph in its color and
  // its blink.
  static bool SameShown(const Shown& wanted, const Shown& shown);

  // The inks of the 16 colors for the traits.
  void MakeInks();
  void RemakeInks();
  // width: the window's columns, where the terminal wraps the lines.
  void Transcribe(const std::vector<TranscriptEvent>& transcript, int width,
                  std::string& out);
  // waiting: the cursor waits after a glyph in a row's last column.
  void BackspaceInWrappedLine(int column, int width, bool waiting,
                              std::string& out) const;
  void Enter(bool mouse, std::string& out);
  void Paint(const Screen& screen, const WindowView& view, bool blinkVisible,
             std::string& out);
  void ShowSizeNotice(const Viewport& viewport, std::string& out);
  // The field's rows on the terminal move by rows (up when positive) to
  // where the view has scrolled, if that costs less than sending them.
  void ScrollField(const Screen& screen, const WindowView& view,
                   bool blinkVisible, int rows, std::string& out);
  // What the terminal is to show at a window cell.
  Shown Wanted(const Screen& screen, const WindowView& view, bool blinkVisible,
               int column, int row) const;
  // About how many bytes it takes to bring the window's rows first to last
  // up to date, were each row to show what shown_ holds `shift` rows below
  // it (blank from beyond those rows).
  size_t RepaintCost(const Screen& screen, const WindowView& view,
                     bool blinkVisible, int first, int last, int shift) const;
  void ClearPicture(std::string& out);
  // exact: the column must be right even after glyphs of unknown width.
  void MoveTo(int column, int row, bool exact, std::string& out);
  // The byte that draws a cell again as it is, in the rendition and
  // character set in force, if one does.
  std::optional<char> GapByte(const Shown& shown) const;
  bool GapRewritable(int toColumn) const;
  void Color(const Shown& shown, std::string& out);
  // The cells of the color blink by palette.
  bool InSlot(int color) const;
  // A blinking glyph at the cell: its slot is set for the phase, or what
  // its ink lacks for it is asked.
  void NoteBlink(const Screen& screen, const WindowView& view,
                 bool blinkVisible, int column, int row);
  void Glyph(uint8_t character, std::string& out) const;
  // A glyph of the picture: a box line from the line-drawing set where the
  // terminal has one, any other glyph from ASCII or as UTF-8.
  void PictureGlyph(uint8_t character, std::string& out);
  void ShiftIn(std::string& out);
  // The glyph takes one column, whatever the terminal.
  bool WidthCertain(uint8_t character) const;
  // How many bytes PictureGlyph sends for the glyph, its shift aside.
  size_t GlyphBytes(uint8_t character) const;
  // After `wanted` was written at (column, row): the cells right of it on
  // the row that are to show the same, as one repeat where the terminal
  // repeats and that is shorter; how many cells it wrote.
  int RepeatRun(const Screen& screen, const WindowView& view, bool blinkVisible,
                int column, int row, int columns, const Shown& wanted,
                std::string& out);

  TerminalTraits traits_;
  // The ink of each of the 16 colors, made once: the longest (direct
  // color) do not fit a short string, so making them at every change of
  // color would allocate.
  std::array<Ink, 16> inks_;
  // The inks of the 16 colors in their blink slots.
  std::array<Ink, 16> slotInks_;
  BlinkPalette palette_;
  // The slots' colors set in the paint under way, and the questions not
  // yet sent.
  std::string flips_;
  std::string questions_;
  // The window rows and columns of the view the terminal shows (0: none
  // yet), and the field's top row in it.
  int shownViewRows_ = 0;
  int shownViewColumns_ = 0;
  int shownFieldTop_ = 0;
  bool inPicture_ = false;
  // The screen's column of the transcript's cursor, as the events written
  // so far left it.
  int transcriptColumn_ = 1;
  // The terminal's cursor waits after a glyph in its last column (a
  // narrow terminal's, mid-line).
  bool transcriptWaits_ = false;
  bool repaint_ = false;
  bool noticeShown_ = false;
  WindowSize noticeSize_;
  std::array<Shown, Screen::kColumns * Screen::kMaxRows> shown_{};
  // The screen's stamps of its rows and hint, and the blink's phase, at
  // the last paint: a row whose stamp is the same was not changed since.
  std::array<uint64_t, Screen::kMaxRows> paintedStamps_{};
  uint64_t paintedHintStamp_ = 0;
  bool paintedBlinkVisible_ = true;
  // Cells in a color whose ink changed wait for the next paint.
  bool inksChanged_ = false;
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
  bool concealed_ = false;
  bool blink_ = false;
  bool slot_ = false;
  Shift shift_ = Shift::In;
};

}  // namespace kit
