// What a terminal's window shows of the screen: the window's size, and from
// it either the picture's view (the whole screen, or the program's
// small-window layout with its field scrolled to the focus) or the notice
// that the window is too small; and where a click on the window lands on
// the screen. The device keeps one, tells it the window's size and hands
// it to the presenter, which sends what it shows. It writes nothing and
// knows no clock or system, so any device can keep one.
#pragma once

#include <optional>

#include "console_kit.h"
#include "key.h"
#include "screen.h"
#include "window_size.h"
#include "window_view.h"

namespace kit {

class Viewport {
 public:
  // The program's small-window layout (none: every window smaller than 80
  // by 50 shows the notice) and whether it takes clicks.
  explicit Viewport(const ProgramDescription& description = {});

  // The window's size as the terminal last reported it.
  void Resize(WindowSize window);
  WindowSize Window() const { return window_; }
  // The least window that shows the picture: 40 by 20 where the program
  // has a small-window layout, 80 by 50 otherwise.
  WindowSize Smallest() const;
  // The window is at least that large: it shows the picture or a layout of
  // it, not the notice.
  bool Fits() const;
  // Mouse reporting is on while the picture shows.
  bool TakesClicks() const { return mouse_; }

  // Follows the screen as it is about to be shown: whether it shows the
  // picture, and the view of it that keeps the focus in view. The view
  // follows the keys, never the pointer: a focus that a click put on a
  // cell in view leaves the view where it is.
  void Follow(const Screen& screen);
  // The screen shows the picture and the window is too small for it.
  bool ShowsNotice() const { return picture_ && !Fits(); }
  // What the window shows of the picture, as last followed.
  const WindowView& View() const { return view_; }

  // The click placed on the screen cell that the window shows under the
  // pointer now; nothing where it shows nothing of the picture (the
  // notice, a blank, a view not yet shown for this window's size).
  std::optional<MouseClick> PlaceClick(MouseClick click) const;
  // A placed click was handed to the program, which may move the focus to
  // its cell.
  void ClickTaken(const MouseClick& placed);

 private:
  // The part of the window that the view is composed for: at most 80 by
  // 50.
  WindowSize ViewSize() const;

  SmallWindowLayout (*layout_)(int windowColumns, int windowRows);
  bool mouse_;
  // The field of the smallest layout, where a focus counts as in the field.
  std::optional<ScreenArea> field_;
  WindowSize window_;
  bool picture_ = false;
  WindowView view_;
  // None: no view composed since the picture began.
  std::optional<WindowSize> composedSize_;
  // The window shows the view: it was followed for the window's size and
  // the notice does not stand in its place.
  bool viewShown_ = false;
  // Where the focus last stood in the field, so that a window made smaller
  // while it stands elsewhere (on a question on the status row) still
  // opens its view there.
  std::optional<Place> lastFieldFocus_;
  // Where the last click handed to the program landed.
  std::optional<Place> clicked_;
};

}  // namespace kit
