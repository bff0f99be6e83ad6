// The end of a contest whose song never got finished or uploaded.
#include "console_kit.h"
#include "contest_run.h"

namespace contest {

void MissedDeadlineEnding() {
  kit::NewLine();
  kit::WriteLine("*** !!!");
  kit::WriteLine("*** unfortunately you have missed the contest deadline.");
  kit::WriteLine("*** your song was not uploaded in time, and you are f0cked.");
  kit::PauseFrames(8000);
  kit::NewLine();
  kit::WriteLine("*** there will now be a long pause to let this sink in.");
  kit::PauseFrames(15600);
  kit::EndGame();
}

}  // namespace contest
