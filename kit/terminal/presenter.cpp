#include "presenter.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "escape_sequences.h"
#include "glyphs.h"
#include "size_notice.h"

namespace kit {

namespace {

using Kind = TranscriptEvent::Kind;

// A control of one byte, count times: a few line feeds or backspaces are
// cheaper than a counted move.
std::string Repeated(std::string_view control, int count) {
  std::string bytes;
  for (int i = 0; i < count; ++i) bytes += control;
  return bytes;
}

int ColorOf(Attr attr) { return attr == kStartupAttr ? -1 : (attr & 15); }

bool IsBlank(uint8_t character) {
  return character == ' ' || character == 0 || character == 0xFF;
}

// Large updates are marked as one, for terminals that can hold them back
// until complete.
constexpr size_t kSynchronizeAbove = 256;
// Room for a phase's colors of every slot, and for the questions of all.
constexpr size_t kFlipsRoom = 32 + kBlinkSlots * 20;
constexpr size_t kQuestionsRoom = 64 + kBlinkSlots * 12;

}  // namespace

Presenter::Presenter(TerminalTraits traits) : traits_(traits) {
  MakeInks();
  flips_.reserve(kFlipsRoom);
  questions_.reserve(kQuestionsRoom);
}

bool Presenter::SameShown(const Shown& wanted, const Shown& shown) {
  return IsBlank(wanted.character)
             ? IsBlank(shown.character)
             : wanted.character == shown.character &&
                   wanted.color == shown.color && wanted.blink == shown.blink &&
                   wanted.slot == shown.slot;
}

void Presenter::MakeInks() {
  const ColorDepth depth =
      traits_.brightAsBold ? ColorDepth::Eight : traits_.colors;
  for (int color = 0; color < 16; ++color) {
    inks_[static_cast<size_t>(color)] =
        InkFor(color, traits_.background, depth);
    slotInks_[static_cast<size_t>(color)] =
        BlinkSlotInk(color, inks_[static_cast<size_t>(color)]);
  }
}

// The parameters are appended straight to the update, so a change of
// color allocates nothing. A change goes as the parameters that differ, or
// as a reset and the whole rendition where that is shorter (from bold red
// to plain green: 0;32 rather than 22;32).
void Presenter::Color(const Shown& shown, std::string& out) {
  const int color = shown.color;
  const bool blink = shown.blink;
  const bool slot = shown.slot && color >= 0;
  if (renditionKnown_ && color == color_ && blink == blink_ && slot == slot_) {
    return;
  }
  static const Ink kDefaultInk{"39", false, false, {}};
  const Ink& ink = color < 0 ? kDefaultInk
                   : slot    ? slotInks_[static_cast<size_t>(color & 15)]
                             : inks_[static_cast<size_t>(color & 15)];
  std::array<std::string_view, 5> changed{};
  size_t count = 0;
  if (!renditionKnown_) {
    changed[count++] = "0";
    bold_ = false;
    concealed_ = false;
    blink_ = false;
    slot_ = false;
    color_ = -1;
  }
  if (blink != blink_) changed[count++] = blink ? "5" : "25";
  if (ink.bold != bold_) changed[count++] = ink.bold ? "1" : "22";
  if (ink.concealed != concealed_)
    changed[count++] = ink.concealed ? "8" : "28";
  if (color != color_ || slot != slot_) changed[count++] = ink.parameters;
  std::array<std::string_view, 5> whole{};
  size_t parts = 0;
  whole[parts++] = "0";
  if (blink) whole[parts++] = "5";
  if (ink.bold) whole[parts++] = "1";
  if (ink.concealed) whole[parts++] = "8";
  if (ink.parameters != kDefaultInk.parameters) whole[parts++] = ink.parameters;
  auto length = [](const auto& list, size_t n) {
    size_t total = n;  // the separators, and the final byte
    for (size_t i = 0; i < n; ++i) total += list[i].size();
    return total;
  };
  const bool reset = length(whole, parts) < length(changed, count);
  const auto& chosen = reset ? whole : changed;
  out += esc::kControlSequence;
  for (size_t i = 0; i < (reset ? parts : count); ++i) {
    if (i > 0) out += ';';
    out += chosen[i];
  }
  out += esc::kSgrEnd;
  renditionKnown_ = true;
  color_ = color;
  bold_ = ink.bold;
  concealed_ = ink.concealed;
  blink_ = blink;
  slot_ = slot;
}

bool Presenter::InSlot(int color) const {
  return traits_.blinksByPalette && !traits_.blinks && color >= 0 &&
         palette_.Ready(inks_[static_cast<size_t>(color & 15)]);
}

void Presenter::NoteBlink(const Screen& screen, const WindowView& view,
                          bool blinkVisible, int column, int row) {
  const Cell cell = view.At(screen, {column, row});
  if (!Blinks(cell.attr) || IsBlank(cell.character)) return;
  const int color = ColorOf(cell.attr);
  const Ink& ink = inks_[static_cast<size_t>(color & 15)];
  if (InSlot(color)) {
    palette_.Show(color, ink, blinkVisible, flips_);
  } else {
    palette_.Ask(ink, questions_);
  }
}

bool Presenter::TakeColors(const TerminalReplies& replies) {
  if (!traits_.blinksByPalette || !palette_.Take(replies)) return false;
  // Every cell is looked at again: those of a color now known go into
  // their slot.
  inksChanged_ = true;
  return true;
}

bool Presenter::TakeQuestions(std::string& out) {
  if (questions_.empty()) return false;
  out += questions_;
  questions_.clear();
  return true;
}

void Presenter::ShiftIn(std::string& out) {
  if (!traits_.lineDrawing || shift_ == Shift::In) return;
  out += esc::kShiftIn;
  shift_ = Shift::In;
}

bool Presenter::WidthCertain(uint8_t character) const {
  return !traits_.utf8 || traits_.narrowGlyphs ||
         GlyphCodePoint(character) < 0x80 ||
         (traits_.lineDrawing && GlyphLineDrawing(character) != 0);
}

size_t Presenter::GlyphBytes(uint8_t character) const {
  if (traits_.lineDrawing && GlyphLineDrawing(character) != 0) return 1;
  return traits_.utf8 ? GlyphUtf8(character).size() : 1;
}

int Presenter::RepeatRun(const Screen& screen, const WindowView& view,
                         bool blinkVisible, int column, int row, int columns,
                         const Shown& wanted, std::string& out) {
  if (!traits_.repeats || !WidthCertain(wanted.character)) return 0;
  // The run ends at the last cell that is to change: cells that already
  // show as wanted are sent again only inside it.
  int run = 0;
  int changed = 0;
  for (int next = column + 1; next <= columns; ++next) {
    const Shown same = Wanted(screen, view, blinkVisible, next, row);
    if (same.character != wanted.character ||
        (!IsBlank(wanted.character) &&
         (same.color != wanted.color || same.blink != wanted.blink ||
          same.slot != wanted.slot))) {
      break;
    }
    ++run;
    if (!SameShown(same, shown_[Screen::CellIndex(next, row)])) changed = run;
  }
  if (changed == 0) return 0;
  const std::string repeat = esc::Repeat(changed);
  if (repeat.size() >=
      GlyphBytes(wanted.character) * static_cast<size_t>(changed)) {
    return 0;
  }
  out += repeat;
  for (int next = column + 1; next <= column + changed; ++next) {
    shown_[Screen::CellIndex(next, row)] = wanted;
  }
  return changed;
}

void Presenter::PictureGlyph(uint8_t character, std::string& out) {
  if (traits_.lineDrawing) {
    if (const char line = GlyphLineDrawing(character); line != 0) {
      if (shift_ != Shift::Out) {
        out += esc::kShiftOut;
        shift_ = Shift::Out;
      }
      out += line;
      return;
    }
    // A blank shows the same in both sets; any other glyph is drawn from
    // ASCII, so that text goes out as text, whole.
    if (!IsBlank(character)) ShiftIn(out);
  }
  Glyph(character, out);
}

void Presenter::Glyph(uint8_t character, std::string& out) const {
  if (traits_.utf8) {
    static const std::array<std::string, 256> utf8 = [] {
      std::array<std::string, 256> table;
      for (int c = 0; c < 256; ++c) {
        table[static_cast<size_t>(c)] = GlyphUtf8(static_cast<uint8_t>(c));
      }
      return table;
    }();
    out += utf8[character];
  } else {
    out += GlyphAscii(character);
  }
}

// A terminal narrower than the screen wraps a line of the transcript
// itself, every `width` columns. The cursor after a glyph in a row's last
// column waits there for the next glyph, and a backspace from that state,
// or from the first column of a wrapped row, lands differently from one
// terminal to another (or nowhere), so a backspace that starts or ends
// there is made a move from the row's start instead: to the cell of the
// screen's column `column` of the line.
void Presenter::BackspaceInWrappedLine(int column, int width, bool waiting,
                                       std::string& out) const {
  // The terminal's row of the line (from 0) that holds the cursor before
  // the backspace: the row of the glyph it waits after, or of its cell.
  const int from = column + 1;
  const int fromRow = waiting ? (from - 2) / width : (from - 1) / width;
  const int toRow = (column - 1) / width;
  if (!waiting && toRow == fromRow) {
    out += esc::kBackspace;
    return;
  }
  out += esc::kCarriageReturn;
  out += esc::CursorUp(fromRow - toRow);
  out += esc::CursorRight((column - 1) % width);
}

void Presenter::Transcribe(const std::vector<TranscriptEvent>& transcript,
                           int width, std::string& out) {
  const bool narrow =
      !traits_.plainText && width > 0 && width < Screen::kColumns;
  for (const TranscriptEvent& event : transcript) {
    const bool waited = transcriptWaits_;
    // Anything but a glyph (and a clear, which leaves the cursor) takes
    // the cursor out of its wait after a row's last column.
    if (event.kind != Kind::ClearToEnd) transcriptWaits_ = false;
    switch (event.kind) {
      case Kind::Glyph:
        if (!traits_.plainText) {
          Color(Shown{event.character, static_cast<int8_t>(ColorOf(event.attr)),
                      Blinks(event.attr)},
                out);
        }
        Glyph(event.character, out);
        transcriptWaits_ = narrow && transcriptColumn_ % width == 0;
        ++transcriptColumn_;
        break;
      case Kind::CarriageReturn:
        out += esc::kCarriageReturn;
        transcriptColumn_ = 1;
        break;
      case Kind::LineFeed: out += esc::kLineFeed; break;
      case Kind::Wrap:
        out += esc::kCarriageReturn;
        out += esc::kLineFeed;
        transcriptColumn_ = 1;
        break;
      case Kind::Backspace:
        transcriptColumn_ = std::max(1, transcriptColumn_ - 1);
        if (narrow) {
          BackspaceInWrappedLine(transcriptColumn_, width, waited, out);
        } else {
          out += esc::kBackspace;
        }
        break;
      case Kind::ClearToEnd:
        if (!traits_.plainText) out += esc::kClearToEndOfLine;
        break;
      case Kind::Moved:
        if (!traits_.plainText) {
          out += esc::CursorUp(-event.dy) + esc::CursorDown(event.dy) +
                 esc::CursorLeft(-event.dx) + esc::CursorRight(event.dx);
        }
        transcriptColumn_ += event.dx;
        break;
    }
  }
}

void Presenter::ClearPicture(std::string& out) {
  out += esc::kClearScreen;
  if (traits_.lineDrawing) out += esc::kLineDrawingAsG1;
  shown_.fill(Shown{});
  cursorColumn_ = 1;
  cursorRow_ = 1;
  columnCertain_ = true;
  repaint_ = false;
}

void Presenter::Enter(bool mouse, std::string& out) {
  out += esc::kEnterAlternateScreen;
  // Without autowrap, writing the last cell of a row never moves the
  // terminal's cursor on, and the bottom-right cell never scrolls.
  out += esc::kAutowrapOff;
  if (mouse) out += esc::kMouseReportingOn;
  // The board's cursor and the player are shown by the terminal's cursor:
  // a steady block is seen at once (an underline or a bar is easy to lose,
  // a blinking one is away half of the time).
  if (traits_.cursorShape) out += esc::kSteadyBlockCursor;
  // The first paint clears the screen (or the size notice does).
  repaint_ = true;
  inPicture_ = true;
  noticeShown_ = false;
  shownViewRows_ = 0;
}

// What the model's cell is to look like: in the blink's off phase a
// blinking cell is a blank, unless the terminal blinks it.
Presenter::Shown Presenter::Wanted(const Screen& screen, const WindowView& view,
                                   bool blinkVisible, int column,
                                   int row) const {
  const Cell cell = view.At(screen, {column, row});
  Shown wanted{cell.character, static_cast<int8_t>(ColorOf(cell.attr))};
  if (!Blinks(cell.attr) || IsBlank(cell.character)) return wanted;
  if (traits_.blinks) {
    wanted.blink = true;
  } else if (InSlot(wanted.color)) {
    wanted.slot = true;  // the same in both phases: the slot blinks
  } else if (!blinkVisible) {
    wanted.character = ' ';
  }
  return wanted;
}

size_t Presenter::RepaintCost(const Screen& screen, const WindowView& view,
                              bool blinkVisible, int first, int last,
                              int shift) const {
  // A changed cell costs about a glyph, and a run of them a move first.
  constexpr size_t kCellBytes = 2;
  constexpr size_t kMoveBytes = 7;
  size_t cost = 0;
  for (int row = first; row <= last; ++row) {
    const int from = row + shift;
    bool inRun = false;
    for (int column = 1; column <= view.WindowColumns(); ++column) {
      const Shown have = from >= first && from <= last
                             ? shown_[Screen::CellIndex(column, from)]
                             : Shown{};
      const Shown wanted = Wanted(screen, view, blinkVisible, column, row);
      if (SameShown(wanted, have)) {
        inRun = false;
        continue;
      }
      cost += kCellBytes + (inRun ? 0 : kMoveBytes);
      inRun = true;
    }
  }
  return cost;
}

// A scroll inside the field's rows of the window, then the whole window
// scrolls again at once, so no other output can meet the region.
// The field's rows move on the terminal only where that is cheaper than
// sending the rows that differ: on a board whose rows look alike, a
// scroll changes few cells or none, and sending those is cheaper.
void Presenter::ScrollField(const Screen& screen, const WindowView& view,
                            bool blinkVisible, int rows, std::string& out) {
  const int first = view.ViewFirstRow();
  const int last = view.ViewLastRow();
  const int height = last - first + 1;
  if (rows == 0 || std::abs(rows) >= height) return;
  const std::string region = esc::ScrollRegion(first, last);
  const std::string scroll =
      rows > 0 ? esc::ScrollUp(rows) : esc::ScrollDown(-rows);
  // After the scroll the cursor must be placed anew.
  const size_t scrollBytes = region.size() + scroll.size() +
                             esc::kWholeWindowScrolls.size() +
                             esc::CursorTo(Screen::kColumns, last).size();
  if (RepaintCost(screen, view, blinkVisible, first, last, rows) +
          scrollBytes >=
      RepaintCost(screen, view, blinkVisible, first, last, 0)) {
    return;
  }
  out += region;
  out += scroll;
  out += esc::kWholeWindowScrolls;
  auto row = [this](int n) {
    return shown_.begin() + (n - 1) * Screen::kColumns;
  };
  if (rows > 0) {
    std::copy(row(first + rows), row(last + 1), row(first));
    std::fill(row(last + 1 - rows), row(last + 1), Shown{});
  } else {
    std::copy_backward(row(first), row(last + 1 + rows), row(last + 1));
    std::fill(row(first), row(first - rows), Shown{});
  }
  // Setting a scroll region puts the cursor home on some terminals and
  // leaves it on others.
  cursorColumn_ = 0;
  cursorRow_ = 0;
  columnCertain_ = false;
}

void Presenter::LeaveAndShrink(std::string_view windowUndo, std::string& out) {
  if (traits_.resizesInPicture) out += windowUndo;
  Leave(out);
  if (!traits_.resizesInPicture) out += windowUndo;
}

void Presenter::Leave(std::string& out) {
  if (!inPicture_) return;
  esc::LeavePicture(traits_.cursorShape, traits_.cursorStyle,
                    palette_.Changed(), out);
  palette_.Reset();
  inPicture_ = false;
  shift_ = Shift::In;
  renditionKnown_ = true;
  color_ = -1;
  bold_ = false;
  concealed_ = false;
  blink_ = false;
  slot_ = false;
}

void Presenter::ResetRendition(std::string& out) {
  if (renditionKnown_ && color_ == -1 && !bold_ && !concealed_ && !blink_) {
    return;
  }
  out += esc::kResetAttributes;
  renditionKnown_ = true;
  color_ = -1;
  bold_ = false;
  concealed_ = false;
  blink_ = false;
  slot_ = false;
}

void Presenter::GiveBack(std::string_view lastWords,
                         std::string_view windowUndo, std::string& out) {
  const bool wasInPicture = inPicture_;
  LeaveAndShrink(windowUndo, out);
  if (wasInPicture && !lastWords.empty()) {
    // The message that ended the program stood in the picture, which is
    // gone now: it is repeated on the terminal's own screen.
    out += lastWords;
    out += "\r\n";
  }
  // Only what the program changed is put back, so a program that wrote
  // plain text leaves nothing but its text.
  ResetRendition(out);
}

void Presenter::SetBackground(Background background) {
  traits_.background = background;
  RemakeInks();
}

void Presenter::TakeTraits(const TerminalTraits& traits) {
  traits_ = traits;
  RemakeInks();
}

// The picture is painted again only where an ink changed: the cells in
// such a color are sent again at the next paint, and an answer that
// confirms the colors the picture was painted in costs nothing.
void Presenter::RemakeInks() {
  const std::array<Ink, 16> before = inks_;
  MakeInks();
  std::array<bool, 16> changed{};
  bool any = false;
  for (size_t color = 0; color < changed.size(); ++color) {
    changed[color] = inks_[color] != before[color];
    any = any || changed[color];
  }
  if (!any) return;
  for (Shown& shown : shown_) {
    if (shown.color >= 0 && changed[static_cast<size_t>(shown.color)]) {
      shown.color = kInkChanged;
    }
  }
  // The rendition in force was set in the old ink.
  renditionKnown_ = false;
  inksChanged_ = true;
}

void Presenter::Forget() {
  repaint_ = true;
  renditionKnown_ = false;
  cursorColumn_ = 0;
  cursorRow_ = 0;
  columnCertain_ = false;
  shift_ = Shift::Unknown;
  palette_.Forget();
}

void Presenter::ShowSizeNotice(const Viewport& viewport, std::string& out) {
  const WindowSize window = viewport.Window();
  if (noticeShown_ && noticeSize_ == window) return;
  out += esc::kResetAttributes;
  renditionKnown_ = false;
  ShiftIn(out);
  out += esc::kClearScreen;
  const SizeNotice notice(window, viewport.Smallest());
  for (int line = 0; line < notice.LineCount(); ++line) {
    out += esc::CursorTo(1, line + 1);
    out += notice.Line(line);
  }
  noticeShown_ = true;
  noticeSize_ = window;
  repaint_ = true;
  cursorColumn_ = 0;
  cursorRow_ = 0;
}

std::optional<char> Presenter::GapByte(const Shown& shown) const {
  if (IsBlank(shown.character)) return ' ';
  if (!renditionKnown_ || shown.color != color_ || shown.blink != blink_ ||
      (shown.slot && shown.color >= 0) != slot_) {
    return std::nullopt;
  }
  const char32_t codePoint = GlyphCodePoint(shown.character);
  if (codePoint < 0x80 && (!traits_.lineDrawing || shift_ == Shift::In)) {
    return static_cast<char>(shown.character);
  }
  if (traits_.lineDrawing && shift_ == Shift::Out) {
    if (const char line = GlyphLineDrawing(shown.character); line != 0) {
      return line;
    }
  }
  return std::nullopt;
}

// The cells between the cursor and toColumn on its row can be sent again
// as they are, more cheaply than a move: narrow glyphs in the rendition and
// character set in force, or blanks.
bool Presenter::GapRewritable(int toColumn) const {
  for (int column = cursorColumn_; column < toColumn; ++column) {
    if (!GapByte(shown_[Screen::CellIndex(column, cursorRow_)])) return false;
  }
  return true;
}

// Moves the terminal's cursor by the shortest of an absolute position, a
// column on the same row, relative moves and resending a short gap.
// Relative moves and a resent gap are used only while the column is
// certain.
void Presenter::MoveTo(int column, int row, bool exact, std::string& out) {
  if (column == cursorColumn_ && row == cursorRow_ &&
      (columnCertain_ || !exact)) {
    return;
  }
  std::string best = esc::CursorTo(column, row);
  bool absolute = true;
  auto consider = [&](std::string candidate, bool byColumn) {
    if (candidate.size() < best.size()) {
      best = std::move(candidate);
      absolute = byColumn;
    }
  };
  if (cursorRow_ != 0 && row == cursorRow_) {
    consider(esc::CursorToColumn(column), true);
  }
  // Rows stay certain whatever the glyphs' width. With output processing
  // off, a line feed goes straight down; it never scrolls here, as the row
  // below exists. Up to three of them are cheaper than a count.
  const int dy = row - cursorRow_;
  auto vertical = [dy] {
    return dy > 0 && dy <= 3 ? Repeated(esc::kLineFeed, dy)
                             : esc::CursorDown(dy) + esc::CursorUp(-dy);
  };
  if (cursorRow_ != 0) {
    // From the row's start, which a carriage return finds exactly; or to
    // the column by its number (a line feed or two and the column beat the
    // row and the column when both numbers have two digits).
    consider(vertical() + std::string(esc::kCarriageReturn) +
                 esc::CursorRight(column - 1),
             true);
    if (dy != 0) consider(vertical() + esc::CursorToColumn(column), true);
  }
  if (cursorRow_ != 0 && cursorColumn_ != 0 && columnCertain_) {
    const int dx = column - cursorColumn_;
    std::string relative = vertical();
    relative += (dx < 0 && dx >= -3)
                    ? Repeated(esc::kBackspace, -dx)
                    : esc::CursorLeft(-dx) + esc::CursorRight(dx);
    consider(std::move(relative), false);
    if (dy == 0 && dx > 0 && dx <= 3 && GapRewritable(column)) {
      std::string gap;
      for (int c = cursorColumn_; c < column; ++c) {
        gap += *GapByte(shown_[Screen::CellIndex(c, row)]);
      }
      consider(std::move(gap), false);
    }
  }
  out += best;
  if (absolute) columnCertain_ = true;
  cursorColumn_ = column;
  cursorRow_ = row;
}

void Presenter::Paint(const Screen& screen, const WindowView& view,
                      bool blinkVisible, std::string& out) {
  // A view for another size of window is painted afresh.
  if (view.WindowRows() != shownViewRows_ ||
      view.WindowColumns() != shownViewColumns_) {
    repaint_ = true;
  }
  // Only the rows the program changed since the last paint are looked at,
  // unless every row may differ: after a repaint, in a small window (whose
  // rows mix the screen's and may scroll), when the hint changed or the
  // blink turned to its other phase.
  const bool everyRow = repaint_ || view.WindowRows() < Screen::kMaxRows ||
                        view.WindowColumns() < Screen::kColumns ||
                        screen.HintStamp() != paintedHintStamp_ ||
                        inksChanged_ ||
                        (DrawsBlink() && blinkVisible != paintedBlinkVisible_);
  if (repaint_) {
    ClearPicture(out);
  } else {
    ScrollField(screen, view, blinkVisible, view.FieldTop() - shownFieldTop_,
                out);
  }
  shownViewRows_ = view.WindowRows();
  shownViewColumns_ = view.WindowColumns();
  shownFieldTop_ = view.FieldTop();
  // Only the window's columns: with autowrap off, a glyph past its last
  // column would overwrite that column's.
  const int columns = view.WindowColumns();
  for (int row = 1; row <= view.WindowRows(); ++row) {
    if (!everyRow &&
        screen.RowStamp(row) == paintedStamps_[static_cast<size_t>(row - 1)]) {
      continue;
    }
    for (int column = 1; column <= columns; ++column) {
      if (traits_.blinksByPalette) {
        NoteBlink(screen, view, blinkVisible, column, row);
      }
      const Shown wanted = Wanted(screen, view, blinkVisible, column, row);
      Shown& shown = shown_[Screen::CellIndex(column, row)];
      if (SameShown(wanted, shown)) continue;
      // A cell that follows the last one written needs no move; any other
      // gets the cheapest move that lands on it (MoveTo). After a glyph
      // that a terminal may draw two cells wide the column is no longer
      // certain, so the next narrow glyph is put by its column, and the
      // rest of the run lands where it should whatever that width was.
      const bool widthCertain = WidthCertain(wanted.character);
      MoveTo(column, row, widthCertain, out);
      if (!IsBlank(wanted.character)) Color(wanted, out);
      PictureGlyph(wanted.character, out);
      if (!widthCertain) columnCertain_ = false;
      shown = wanted;
      column += RepeatRun(screen, view, blinkVisible, column, row, columns,
                          wanted, out);
      cursorRow_ = row;
      cursorColumn_ = column < columns ? column + 1 : 0;
    }
  }
  for (int row = 1; row <= Screen::kMaxRows; ++row) {
    paintedStamps_[static_cast<size_t>(row - 1)] = screen.RowStamp(row);
  }
  paintedHintStamp_ = screen.HintStamp();
  inksChanged_ = false;
  paintedBlinkVisible_ = blinkVisible;
  // The cursor where the screen shows it, or on the focus when that is
  // scrolled out of view.
  std::optional<Place> cursor =
      view.WindowPlace({screen.ShownCursorColumn(), screen.ShownCursorRow()});
  if (!cursor)
    cursor = view.WindowPlace({screen.FocusColumn(), screen.FocusRow()});
  if (cursor) MoveTo(cursor->column, cursor->row, true, out);
}

void Presenter::Update(const Screen& screen, const ScreenJournal& journal,
                       bool blinkVisible, const Viewport& viewport,
                       std::string& out) {
  const int width = viewport.Window().columns;
  if (traits_.plainText) {
    // Only the transcript: a terminal without cursor addressing never
    // shows the picture.
    Transcribe(journal.transcript, width, out);
    for (int beeps = journal.beeps; beeps > 0; --beeps) out += esc::kBell;
    return;
  }
  if (screen.Rows() == 50 && !inPicture_) {
    Transcribe(journal.transcript, width, out);
    Enter(viewport.TakesClicks(), out);
  } else if (screen.Rows() == 25 && inPicture_) {
    Leave(out);
    // The screen of 25 rows starts with its cursor at its first column.
    transcriptColumn_ = 1;
    transcriptWaits_ = false;
  }
  if (!inPicture_) {
    Transcribe(journal.transcript, width, out);
  } else if (viewport.ShowsNotice()) {
    ShowSizeNotice(viewport, out);
  } else {
    noticeShown_ = false;
    // Painted straight into the update, with no copy of its own; a large
    // one is then fenced.
    const size_t start = out.size();
    flips_.clear();
    Paint(screen, viewport.View(), blinkVisible, out);
    // The slots take their colors before any glyph drawn in them shows.
    if (!flips_.empty()) {
      flips_ += esc::kStringTerminator;
      out.insert(start, flips_);
    }
    if (out.size() - start > kSynchronizeAbove) {
      out.insert(start, esc::kBeginSynchronized);
      out += esc::kEndSynchronized;
    }
  }
  for (int beeps = journal.beeps; beeps > 0; --beeps) out += esc::kBell;
}

}  // namespace kit
