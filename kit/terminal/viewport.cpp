#include "viewport.h"

#include <algorithm>

namespace kit {

Viewport::Viewport(const ProgramDescription& description)
    : layout_(description.smallWindowLayout), mouse_(description.mouse) {
  if (layout_ != nullptr) field_ = layout_(kSmallestWindowRows).field;
}

void Viewport::Resize(WindowSize window) {
  // Until the view for the new size shows, the window shows something else.
  if (!(window == window_)) viewShown_ = false;
  window_ = window;
}

WindowSize Viewport::Smallest() const {
  return {Screen::kColumns,
          layout_ != nullptr ? kSmallestWindowRows : Screen::kMaxRows};
}

bool Viewport::Fits() const {
  const WindowSize smallest = Smallest();
  return window_.columns >= smallest.columns && window_.rows >= smallest.rows;
}

int Viewport::ViewRows() const {
  return std::min(window_.rows, Screen::kMaxRows);
}

void Viewport::Follow(const Screen& screen) {
  picture_ = screen.Rows() == Screen::kMaxRows;
  viewShown_ = false;
  if (!picture_) {
    // The next picture opens its view afresh.
    composedRows_ = 0;
    lastFieldFocus_.reset();
    clicked_.reset();
    return;
  }
  if (!Fits()) return;
  viewShown_ = true;
  const Place focus{screen.FocusColumn(), screen.FocusRow()};
  if (field_ && Contains(*field_, focus)) lastFieldFocus_ = focus;
  const int rows = ViewRows();
  if (rows != composedRows_) {
    view_ = rows >= Screen::kMaxRows
                ? WindowView()
                : WindowView(layout_(rows), rows, view_.FieldTop());
    composedRows_ = rows;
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
