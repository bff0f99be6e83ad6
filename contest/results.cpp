// The results table, from the last place up to the winner.
#include <cstdio>

#include "console_kit.h"
#include "scoring.h"

namespace contest {

namespace {

constexpr uint8_t kPlainColor = 7;
constexpr uint8_t kPlayerColor = 15;

void WriteAverage(double average) {
  char text[32];
  // The width 4 is a minimum: 7.5 becomes "7.50", while 100 becomes "100.00" and is not cut.
  std::snprintf(text, sizeof text, "%4.2f", average);
  kit::WriteText(text);
}

}  // namespace

void ShowResults() {
  // Place and slot are the same number here, so RankEntries must have run before.
  for (int16_t place = kEntryCount; place >= 1; --place) {
    const EntryRecord& entry = Slot(place);
    kit::SetColor(kPlainColor);
    kit::WriteText(kit::ZeroPad(place, 2));
    kit::WriteText(". ");
    kit::SetColor(place == game.playerIndex ? kPlayerColor : kPlainColor);
    kit::WriteText(entry.fileName.View());
    kit::WriteText(" by ");
    kit::WriteText(entry.handle.View());
    kit::WriteText(" / ");
    kit::WriteText(entry.group.View());
    kit::WriteText("     score: ");
    WriteAverage(entry.average);
    kit::NewLine();
    kit::PauseFrames(1800);
    // This also covers the text written after the loop, should the player stand at place 1.
    kit::SetColor(kPlainColor);
  }
}

}  // namespace contest
