// The contest's 20 entries: the rivals, the judges' votes, the averages, the
// ranking and the results table.
#pragma once

#include "contest_state.h"

namespace contest {

// Every slot empty, with no points and no votes.
void ClearEntries();
// The whole record, every field.
void CopyEntry(const EntryRecord& from, EntryRecord& to);

// Slots 1 to 19 get made-up entrants, one progress dot each.
void GenerateRivals();

// One judge's vote added to the entry; favoured gives the player's small
// bonuses, show writes the vote.
void CastVote(EntryRecord& entry, bool favoured, bool show);
// Eleven judges vote on every slot; the player sees the votes on slot 20.
void RunVoting();

void ComputeAverages();
// Best average into slot 1, ties kept in slot order; then the rigging.
void RankEntries();

// Places 20 down to 1, the player's line in white.
void ShowResults();

}  // namespace contest
