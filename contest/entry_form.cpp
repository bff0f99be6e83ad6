// The entry form: the player's entry in slot 20 and the profile.
#include "console_kit.h"
#include "contest_run.h"
#include "contest_state.h"
#include "transcript.h"

namespace contest {

// The references point into the game record, so each answer lands there directly. Clearing the
// entries afterwards would lose the handle, group and file name.
void FillEntryForm() {
  EntryRecord& entry = Slot(kPlayerSlot);
  PlayerProfile& profile = game.profile;
  Prompt("what is your handle: ", entry.handle);
  Prompt("what is the most leet group you are in: ", entry.group);
  Prompt("give your email address: ", profile.email);
  Prompt("what country do you live in: ", profile.country);
  kit::WriteText("enter your gme.  for negative just enter 0: ");
  profile.gme = kit::ReadInteger();
  Prompt("do you know vorlak personally (y/n): ", profile.knowsAnswer);
  // Eight characters plus the extension make 12, which fits the field's 15.
  Prompt("enter a filename.  8 characters plus .mp3 or .wav extension: ",
         entry.fileName);
}

}  // namespace contest
