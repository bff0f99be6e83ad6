#include "viewport.h"

#include <algorithm>

namespace kit {

Viewport::Viewport(const ProgramDescription& description)
    : layout_(description.smallWindowLayout), mouse_(description.mouse) {
  if (layout_ != nullptr) {
    field_ = layout_(Screen::kColumns, kSmallestWindowRows).field;
  }
}

void Viewport::Resize(WindowSize window) {
  // Until the view for the new size shows, the window shows something else.
  if (!(window == window_)) viewShown_ = false;
  window_ = window;
}

WindowSize Viewport::Smallest() const {
  if (layout_ == nullptr) return {Screen::kColumns, Screen::kMaxRows};
  return {kSmallestWindowColumns, kSmallestWindowRows};
}

bool Viewport::Fits() const {
  const WindowSize smallest = Smallest();
  return window_.columns >= smallest.columns && window_.rows >= smallest.rows;
}

WindowSize Viewport::ViewSize() const {
  return {std::min(window_.columns, Screen::kColumns),
          std::min(window_.rows, Screen::kMaxRows)};
}

void Viewport::Follow(const Screen& screen) {
  picture_ = screen.Rows() == Screen::kMaxRows;
  viewShown_ = false;
  if (!picture_) {
    // The next picture opens its view afresh.
    composedSize_.reset();
    lastFieldFocus_.reset();
    clicked_.reset();
    return;
  }
  if (!Fits()) return;
  viewShown_ = true;
  const Place focus{screen.FocusColumn(), screen.FocusRow()};
  if (field_ && Contains(*field_, focus)) lastFieldFocus_ = focus;
  const WindowSize size = ViewSize();
  if (!(composedSize_ == size)) {
    // The whole picture comes back at once in a window large enough.
    const bool whole =
        size.columns >= Screen::kColumns && size.rows >= Screen::kMaxRows;
    view_ = whole ? WindowView()
                  : WindowView(layout_(size.columns, size.rows), size.columns,
                               size.rows, view_.FieldCorner());
    composedSize_ = size;
    if (lastFieldFocus_) view_.Follow(*lastFieldFocus_);
  }
  // Scrolling to keep a clicked cell inside the margin would move the
  // board under the pointer, and the next click onto another cell.
  if (clicked_ == focus && view_.WindowPlace(focus)) return;
  clicked_.reset();
  view_.Follow(focus);
}

std::optional<MouseClick> Viewport::PlaceClick(MouseClick click) const {
  if (!viewShown_) return std::nullopt;
  const std::optional<Place> place =
      view_.ScreenPlace({click.column, click.row});
  if (!place) return std::nullopt;
  click.column = place->column;
  click.row = place->row;
  return click;
}

void Viewport::ClickTaken(const MouseClick& placed) {
  clicked_ = Place{placed.column, placed.row};
}

}  // namespace kit
