// The nagging until the player says the song is finished.
#include "console_kit.h"
#include "contest_run.h"
#include "contest_state.h"
#include "transcript.h"

namespace contest {

void AwaitFinishedSong() {
  RunState& run = game.run;
  run.attemptCount = 0;
  // The answer is tested before the first question; an empty one counts as no, so a fresh run
  // enters the loop.
  while (!CountsAsYes(run.finishAnswer)) {
    WriteLine("it is time to finish your song now.");
    // Warnings come after 5, 10 and 15 refusals; after 20 the count exceeds 16 and the contest
    // ends.
    if (run.attemptCount > 0 && run.attemptCount % 5 == 0) {
      if (run.attemptCount > 16) MissedDeadlineEnding();
      WriteLine("time is running out quickly!");
      WriteLine("finish your song or fall victim to the organizers!");
      kit::PauseFrames(1300);
    }
    kit::PauseFrames(4100);
    kit::NewLine();
    Prompt("is your song finished? (y/n): ", run.finishAnswer);
    ++run.attemptCount;
    kit::NewLine();
  }
}

}  // namespace contest
