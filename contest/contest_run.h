// The contest script's phases.
#pragma once

#include <string_view>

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

// The rule checks of the uploaded song.
void VerifyUpload();

[[noreturn]] void MissedDeadlineEnding();

}  // namespace contest
