/*
 * Runs libvterm on the bytes a program sends and reads the resulting screen back. Feed and Resize
 * drive the emulator, which calls back to mark damaged cells, note a switch of screen and store
 * lines that scroll off. The other methods read those records or query libvterm, turning positions
 * counted from 1 into its positions counted from 0.
 */
#include "vterm_screen.h"

#include <vterm.h>

#include <algorithm>

#include "glyphs.h"

namespace kit_test {

struct VtermScreen::Callbacks {
  static int Damage(VTermRect rect, void* user) {
    auto& self = *static_cast<VtermScreen*>(user);
    // A resize reports damage in the size it leaves as well.
    for (int row = rect.start_row; row < std::min(rect.end_row, self.rows_);
         ++row) {
      for (int column = rect.start_col;
           column < std::min(rect.end_col, self.columns_); ++column) {
        self.touched_[static_cast<size_t>(row * self.columns_ + column)] = true;
      }
    }
    return 1;
  }

  static int SetProperty(VTermProp property, VTermValue* value, void* user) {
    if (property == VTERM_PROP_ALTSCREEN) {
      static_cast<VtermScreen*>(user)->alternate_ = value->boolean != 0;
    }
    return 1;
  }

  static int PushLine(int columns, const VTermScreenCell* cells, void* user) {
    std::string line;
    for (int column = 0; column < columns; ++column) {
      line += cells[column].chars[0] == 0 ? std::string(" ")
                                          : kit::Utf8(cells[column].chars[0]);
    }
    // On an all-blank line the search gives npos, and npos + 1 wraps to 0, so the whole line is
    // erased.
    line.erase(line.find_last_not_of(' ') + 1);
    static_cast<VtermScreen*>(user)->scrollback_.push_back(line);
    return 1;
  }

  // libvterm keeps a pointer to this table, so it needs static storage.
  static constexpr VTermScreenCallbacks kTable = {
      Damage,
      nullptr,  // moverect: moved regions arrive as damage
      nullptr,  // movecursor
      SetProperty,
      nullptr,  // bell
      nullptr,  // resize
      PushLine,
      nullptr,  // sb_popline
  };
};

VtermScreen::VtermScreen(int columns, int rows)
    : columns_(columns),
      rows_(rows),
      vterm_(vterm_new(rows, columns)),
      screen_(vterm_obtain_screen(vterm_)),
      touched_(static_cast<size_t>(columns * rows), false) {
  vterm_set_utf8(vterm_, 1);
  vterm_screen_enable_altscreen(screen_, 1);
  vterm_screen_set_callbacks(screen_, &Callbacks::kTable, this);
  // Damage is reported cell by cell; merged rectangles could also cover cells nobody drew.
  vterm_screen_set_damage_merge(screen_, VTERM_DAMAGE_CELL);
  vterm_screen_reset(screen_, 1);
  // The reset erases the screen and so reports damage, which must not count as drawing.
  ForgetTouched();
}

VtermScreen::~VtermScreen() { vterm_free(vterm_); }

void VtermScreen::Feed(std::string_view bytes) {
  vterm_input_write(vterm_, bytes.data(), bytes.size());
  vterm_screen_flush_damage(screen_);
}

void VtermScreen::Resize(int columns, int rows) {
  // The new size and a cleared touched_ must be in place before vterm_set_size, which calls Damage
  // while it runs; Damage clips and indexes by these fields.
  columns_ = columns;
  rows_ = rows;
  touched_.assign(static_cast<size_t>(columns * rows), false);
  vterm_set_size(vterm_, rows, columns);
}

ShownCell VtermScreen::At(int column, int row) const {
  VTermScreenCell cell{};
  vterm_screen_get_cell(screen_, VTermPos{row - 1, column - 1}, &cell);
  ShownCell shown;
  shown.glyph = cell.chars[0];
  shown.width = cell.width;
  shown.defaultForeground = VTERM_COLOR_IS_DEFAULT_FG(&cell.fg);
  // An RGB color leaves palette at -1 with defaultForeground false.
  if (!shown.defaultForeground && VTERM_COLOR_IS_INDEXED(&cell.fg)) {
    shown.palette = cell.fg.indexed.idx;
  }
  shown.bold = cell.attrs.bold != 0;
  shown.blink = cell.attrs.blink != 0;
  return shown;
}

int VtermScreen::CursorColumn() const {
  VTermPos position{};
  vterm_state_get_cursorpos(vterm_obtain_state(vterm_), &position);
  return position.col + 1;
}

int VtermScreen::CursorRow() const {
  VTermPos position{};
  vterm_state_get_cursorpos(vterm_obtain_state(vterm_), &position);
  return position.row + 1;
}

std::string VtermScreen::RowText(int row) const {
  std::string line;
  for (int column = 1; column <= columns_; ++column) {
    const char32_t glyph = At(column, row).glyph;
    line += glyph == 0 ? std::string(" ") : kit::Utf8(glyph);
  }
  line.erase(line.find_last_not_of(' ') + 1);
  return line;
}

bool VtermScreen::Touched(int column, int row) const {
  // Row by row: on 80 columns, column 3 of row 2 is index 80 + 2 = 82. The position must lie on
  // the screen, as the index is not checked.
  return touched_[static_cast<size_t>((row - 1) * columns_ + (column - 1))];
}

void VtermScreen::ForgetTouched() {
  std::fill(touched_.begin(), touched_.end(), false);
}

}  // namespace kit_test
