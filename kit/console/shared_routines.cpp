// The routines the programs share: banner and goodbye, prompts, the
// status row, colored and repeated output, the framed box, zero-padded
// numbers and pauses counted in display frames.
#include <algorithm>
#include <array>
#include <string>

#include "console_kit.h"
#include "console_state.h"

namespace kit {

namespace {
constexpr std::string_view kCreditLine =
    "by the founding engineers of the three console games, 2026";
constexpr size_t kStatusLimit = 255;
// One buffer for every status message, with its room made at start-up, so
// a status shown in play allocates nothing.
std::string statusMessage = [] {
  std::string message;
  message.reserve(2 * kStatusLimit);
  return message;
}();

bool IsYes(uint8_t key) { return key == 'Y' || key == 'y'; }
}  // namespace

void ShowBanner() {
  NewLine();
  std::string_view title = TheConsole().description.bannerTitle;
  for (size_t end; (end = title.find('\n')) != std::string_view::npos;) {
    WriteText(title.substr(0, end));
    NewLine();
    title.remove_prefix(end + 1);
  }
  WriteText(title);
  NewLine();
  WriteRepeated(14, ' ');
  WriteText(kCreditLine);
  NewLine();
}

void EndGame() {
  if (TheConsole().description.endGameResetsScreen) SetScreenMode(25);
  SetColor(7);
  NewLine();
  WriteText(TheConsole().description.goodbyeLine);
  NewLine();
  ExitProgram(1);
}

void WaitForEnter() {
  WriteText("press enter: ");
  ReadLine(255);
}

bool AskYesNo() {
  WriteText("(y/n): ");
  const uint8_t key = GetAnswerKey(KeyReading::SingleKey);
  NewLine();
  return IsYes(key);
}

bool AskYesNoOnStatusRow() {
  WriteText("(y/n): ");
  const uint8_t key = GetAnswerKey(KeyReading::SingleKey);
  MoveCursor(1, 50);
  ClearToEndOfRow();
  return IsYes(key);
}

void SetStatusColor(uint8_t color) { TheConsole().statusColor = color; }

void ShowStatus(std::string_view text) {
  MoveCursor(1, 50);
  ClearToEndOfRow();
  if (TheConsole().description.statusStyle == StatusStyle::Plain) {
    WriteColored(TheConsole().statusColor, text);
    return;
  }
  if (text.empty()) return;
  std::string& message = statusMessage;
  message = ">> ";
  message += text;
  if (message.size() > kStatusLimit) message.resize(kStatusLimit);
  WriteColored(15, message);
}

void WriteColored(uint8_t color, std::string_view text) {
  SetColor(color);
  WriteText(text);
}

void WriteAt(int column, int row, std::string_view text) {
  MoveCursor(column, row);
  WriteText(text);
}

void WriteLine(std::string_view text) {
  WriteText(text);
  NewLine();
}

void WriteRepeated(uint16_t count, uint8_t character) {
  // In pieces of a row from a buffer on the stack, so that drawing a frame
  // or a gauge allocates nothing.
  std::array<char, Screen::kColumns> piece;
  piece.fill(static_cast<char>(character));
  while (count > 0) {
    const uint16_t length = std::min<uint16_t>(count, piece.size());
    WriteText(std::string_view(piece.data(), length));
    count = static_cast<uint16_t>(count - length);
  }
}

void DrawFrame(uint16_t left, uint16_t top, uint16_t innerWidth,
               uint16_t innerHeight) {
  auto drawRow = [&](int row, uint8_t first, uint8_t fill, uint8_t last) {
    MoveCursor(left, row);
    WriteChar(first);
    WriteRepeated(innerWidth, fill);
    WriteChar(last);
    NewLine();
  };
  drawRow(top, glyph::TopLeft, glyph::Horizontal, glyph::TopRight);
  for (int row = top + 1; row <= top + innerHeight; ++row) {
    drawRow(row, glyph::Vertical, ' ', glyph::Vertical);
  }
  drawRow(top + innerHeight + 1, glyph::BottomLeft, glyph::Horizontal,
          glyph::BottomRight);
}

std::string ZeroPad(int16_t value, int width) {
  std::string text = std::to_string(value);
  if (static_cast<int>(text.size()) < width) {
    text.insert(0, static_cast<size_t>(width) - text.size(), '0');
  }
  return text;
}

void PauseFrames(uint16_t units) {
  ConsoleState& console = TheConsole();
  console.device->WaitFrames(console.screen, std::max(1, units / 60));
}

}  // namespace kit
