// The contest from start to goodbye: one straight script of phases.
#include "contest_program.h"

#include "console_kit.h"
#include "contest_run.h"
#include "contest_state.h"
#include "scoring.h"
#include "text_makers.h"
#include "transcript.h"

namespace contest {

const kit::ProgramDescription kDescription{
    .bannerTitle = "trakorama  version 1.1.4",
    .goodbyeLine = "*** the contest is done.  goodbye.",
    .endGameResetsScreen = false,
    .statusStyle = kit::StatusStyle::Prefixed,
};

namespace {

// The notice count is drawn below n, so 11 gives 0 to 10 notices, each with its own long pause.
// With announcements off, the phase goes straight on.
void AnnounceDelaysIfOn(std::string_view phase, uint16_t n) {
  if (game.run.announcementsOn) AnnounceDelays(phase, n);
}

void Register() {
  kit::NewLine();
  kit::WriteLine("let us now review the contest rules.");
  kit::PauseFrames(1220);
  ReviewRules();
  kit::PauseFrames(2300);
  kit::NewLine();
  // The answer is stored, but the script goes on the same way whatever it is.
  Prompt("do you agree to the rules (y/n): ", game.run.rulesAnswer);
  kit::NewLine();

  kit::WriteLine("*** waiting for registration to finish.");
  GenerateRivals();
  AnnounceDelaysIfOn("registration", 11);
}

void MakeAndUploadSong() {
  kit::NewLine();
  kit::WriteLine("*** the contest is starting!!");
  kit::PauseFrames(3600);
  // May not return: too many refusals end the contest inside the loop.
  AwaitFinishedSong();

  kit::NewLine();
  kit::WriteLine("*** you must upload your song now.");
  AwaitUpload();

  kit::WriteLine("*** waiting for your upload to be verified.");
  AnnounceDelaysIfOn("upload verification", 7);
  // Holds the script until the player presses Enter, so the delay notices can be read before the
  // checks begin.
  kit::WaitForEnter();
  VerifyUpload();
}

void PassDeadline() {
  kit::NewLine();
  kit::WriteLine("*** the deadline is coming.");
  AnnounceDelaysIfOn("deadline", 9);

  kit::NewLine();
  kit::WriteLine("*** the deadline has passed.  voting starts soon.");
  kit::PauseFrames(4300);
  AnnounceDelaysIfOn("voting", 8);
}

// The first Enter separates the deadline's notices from the voting, the second keeps the votes on
// the screen until the player has read them.
void Vote() {
  kit::NewLine();
  kit::WaitForEnter();
  kit::NewLine();
  kit::WriteLine("*** voting starts now.");
  RunVoting();

  kit::NewLine();
  kit::WaitForEnter();
  kit::NewLine();
  kit::WriteLine("*** voting is done.  the results are coming soon.");
  kit::PauseFrames(1999);
  AnnounceDelaysIfOn("results", 11);
}

void AnnounceResults() {
  // The averages come before the ranking, and both before the results are shown, since each stage
  // builds on the one before.
  ComputeAverages();
  RankEntries();
  kit::WriteLine("*** the contest results are ready.");
  kit::NewLine();
  kit::WaitForEnter();
  kit::NewLine();
  kit::WriteLine("*** here are the contest results.");
  kit::PauseFrames(2000);
  ShowResults();
  kit::WaitForEnter();
}

}  // namespace

// Runs the phases strictly in order, each leaving its results in the shared game record for the
// next.
void RunProgram() {
  game.run.announcementsOn = true;
  game.rankingRigged = false;
  // The player starts in slot 20; the index is kept separately because the ranking can move the
  // entry.
  game.playerIndex = kPlayerSlot;
  // Before anything is written, so a bad command line shows its error alone.
  ReadCommandLine();

  kit::ShowBanner();
  kit::NewLine();
  kit::WriteLine("music contest entryform follows.");
  kit::NewLine();
  // Wipes all twenty slots, the player's included, so it must come before the form is filled in.
  ClearEntries();
  FillEntryForm();

  Register();
  MakeAndUploadSong();
  PassDeadline();
  Vote();
  AnnounceResults();
  kit::EndGame();
}

}  // namespace contest
