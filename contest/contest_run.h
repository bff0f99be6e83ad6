// The contest script's phases.
#pragma once

#include <string_view>

#include "contest_state.h"

namespace contest {

// Returns only when the command line is empty or one of the hidden words,
// which switch the delay notices off, rig the ranking, or both.
void ReadCommandLine();
// "error: " and the message on one line, and exit code 6.
[[noreturn]] void StopWithError(std::string_view message);

// The seven questions of the entry form.
void FillEntryForm();

// The two nagging loops: they return once the song is finished, and once it
// is uploaded, or end the contest when the player dawdles too long.
void AwaitFinishedSong();
void AwaitUpload();
// One upload after a yes: the dots, then OK or FAIL with its reason; a
// failure turns the answer into a no.
void AttemptUpload(Answer& uploadAnswer);

// The rule checks of the uploaded song.
void VerifyUpload();

[[noreturn]] void MissedDeadlineEnding();

}  // namespace contest
