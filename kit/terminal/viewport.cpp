#include "viewport.h"

#include <algorithm>

namespace kit {

Viewport::Viewport(const ProgramDescription& description)
    : layout_(description.smallWindowLayout), mouse_(description.mouse) {
  if (layout_ != nullptr) field_ = layout_(kSmallestWindowRows).field;
}

void Viewport::Resize(WindowSize window) { window_ = window; }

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
  if (!picture_) {
    // The next picture opens its view afresh.
    composedRows_ = 0;
    lastFieldFocus_.reset();
    return;
  }
  if (!Fits()) return;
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
  view_.Follow(focus);
}

std::optional<MouseClick> Viewport::PlaceClick(MouseClick click) const {
  if (!picture_ || !Fits() || composedRows_ != ViewRows()) return std::nullopt;
  const std::optional<Place> place =
      view_.ScreenPlace({click.column, click.row});
  if (!place) return std::nullopt;
  click.column = place->column;
  click.row = place->row;
  return click;
}

}  // namespace kit
