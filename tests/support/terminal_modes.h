// What a program's bytes leave set on a terminal: the screen, the modes and
// the rendition, followed sequence by sequence from everything it wrote, so
// a test can tell whether the terminal was given back as it was found.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pty {

class TerminalModes {
 public:
  // Takes the next bytes the program wrote; sequences may be split anywhere.
  void Feed(std::string_view bytes);

  // What the bytes so far leave different from a freshly opened terminal
  // (normal screen, autowrap on, cursor shown, default rendition, no mouse
  // reports, normal cursor and keypad keys, no bracketed paste or focus
  // reports, the whole screen as scroll region, no synchronized update
  // pending). Empty when the terminal is as it was.
  std::vector<std::string> LeftChanged() const;

  bool OnAlternateScreen() const { return alternateScreen_; }
  // Every escape sequence seen was well formed and one of the kinds above
  // or a cursor move, erase or window request.
  const std::vector<std::string>& Unknown() const { return unknown_; }

 private:
  void Sequence(char final, std::string_view parameters);
  void PrivateMode(int mode, bool on);
  void Rendition(std::string_view parameters);

  enum class State { Text, Escape, Csi, String, StringEscape, Charset };
  State state_ = State::Text;
  std::string parameters_;

  bool alternateScreen_ = false;
  bool autowrap_ = true;
  bool cursorVisible_ = true;
  bool applicationCursorKeys_ = false;
  bool applicationKeypad_ = false;
  bool bracketedPaste_ = false;
  bool focusReports_ = false;
  bool synchronized_ = false;
  bool scrollRegion_ = false;
  std::vector<int> mouseModes_;
  int keyboardFlagsPushed_ = 0;
  bool modifyOtherKeys_ = false;
  // The rendition: any attribute or color not the terminal's own.
  std::vector<std::string> rendition_;
  std::vector<std::string> unknown_;
};

}  // namespace pty
