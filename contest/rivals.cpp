// The 19 rivals, made up from random letters while registration runs.
#include "console_kit.h"
#include "scoring.h"
#include "text_makers.h"

namespace contest {

void GenerateRivals() {
  for (int slot = 1; slot < kPlayerSlot; ++slot) {
    EntryRecord& rival = Slot(slot);
    rival.handle.Assign(RandomWord(5, 12).View());
    rival.group.Assign(RandomWord(5, 10).View());
    rival.fileName.Assign(RandomWord(3, 8).View());
    kit::Reseed();
    rival.fileName.Append(kit::RandomBelow(10) <= 4 ? ".wav" : ".mp3");
    kit::WriteText(".");
  }
  kit::NewLine();
}

}  // namespace contest
