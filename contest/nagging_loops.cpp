// The nagging until the song is finished, and until it is uploaded.
#include <string_view>

#include "console_kit.h"
#include "contest_run.h"
#include "contest_state.h"
#include "transcript.h"

namespace contest {

namespace {

// What one nagging loop says: its reminder, the second line of its warning
// and its question.
struct NagTexts {
  std::string_view reminder;
  std::string_view warning;
  std::string_view question;
};

// Asks until the answer counts as yes; each pass counts. A yes is handed to
// onYes first, which may take it back. Every fifth pass warns, and the pass
// after twenty answers misses the deadline.
void NagUntilYes(const NagTexts& texts, Answer& answer,
                 void (*onYes)(Answer&)) {
  RunState& run = game.run;
  run.attemptCount = 0;
  while (!CountsAsYes(answer)) {
    kit::WriteLine(texts.reminder);
    if (run.attemptCount > 0 && run.attemptCount % 5 == 0) {
      if (run.attemptCount > 16) MissedDeadlineEnding();
      kit::WriteLine("time is running out quickly!");
      kit::WriteLine(texts.warning);
      kit::PauseFrames(1300);
    }
    kit::PauseFrames(4100);
    kit::NewLine();
    Prompt(texts.question, answer);
    if (onYes != nullptr && CountsAsYes(answer)) onYes(answer);
    ++run.attemptCount;
    kit::NewLine();
  }
}

}  // namespace

void AwaitFinishedSong() {
  NagUntilYes({"it is time to finish your song now.",
               "finish your song or fall victim to the organizers!",
               "is your song finished? (y/n): "},
              game.run.finishAnswer, nullptr);
}

void AwaitUpload() {
  NagUntilYes({"it is time to upload your song.",
               "upload your song or fall victim to the organizers!",
               "upload your song now? (y/n): "},
              game.run.uploadAnswer, AttemptUpload);
  kit::WriteLine("your upload was successful.");
  kit::WaitForEnter();
  kit::NewLine();
}

}  // namespace contest
