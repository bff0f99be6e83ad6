// A terminal emulator for the tests: libvterm fed with the bytes the kit
// sends, read back cell by cell. It is what a terminal would show.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct VTerm;
struct VTermScreen;

namespace kit_test {

// One cell as the emulator shows it.
struct ShownCell {
  char32_t glyph = 0;             // 0: nothing written there, or erased
  int width = 1;                  // columns the glyph covers
  bool defaultForeground = true;  // no color set: the terminal's own
  int palette = -1;               // the ANSI palette index otherwise
  bool bold = false;
  bool blink = false;
};

class VtermScreen {
 public:
  // UTF-8 on, the alternate screen available, autowrap on (its default).
  VtermScreen(int columns, int rows);
  ~VtermScreen();
  VtermScreen(const VtermScreen&) = delete;
  VtermScreen& operator=(const VtermScreen&) = delete;

  void Feed(std::string_view bytes);
  // The window changes size, as a user drags it.
  void Resize(int columns, int rows);

  int Columns() const { return columns_; }
  int Rows() const { return rows_; }
  // Column and row from 1.
  ShownCell At(int column, int row) const;
  int CursorColumn() const;
  int CursorRow() const;
  bool OnAlternateScreen() const { return alternate_; }
  // The row as UTF-8, an unwritten cell as a blank, trailing blanks cut.
  std::string RowText(int row) const;
  // The lines that scrolled off the top into the scrollback, oldest first,
  // as RowText gives them.
  const std::vector<std::string>& Scrollback() const { return scrollback_; }

  // Cells drawn or erased since the last ForgetTouched.
  bool Touched(int column, int row) const;
  void ForgetTouched();

 private:
  struct Callbacks;

  int columns_;
  int rows_;
  VTerm* vterm_;
  VTermScreen* screen_;
  bool alternate_ = false;
  std::vector<bool> touched_;
  std::vector<std::string> scrollback_;
};

}  // namespace kit_test
