// The one state record of the contest: the entries with the player's form
// answers, and the run of the contest script. Created zeroed at start and put
// back by ResetState.
#pragma once

#include <array>
#include <cstdint>

#include "fixed_text.h"

namespace contest {

inline constexpr int16_t kEntryCount = 20;
// The player's entry stands in the last slot until the ranking moves it.
inline constexpr int16_t kPlayerSlot = kEntryCount;

using Answer = FixedText<4>;

// An answer is yes when it begins with the letter y in either case; every
// other answer, the empty one included, is no.
inline bool CountsAsYes(const Answer& answer) {
  return answer.First() == 'y' || answer.First() == 'Y';
}

struct EntryRecord {
  FixedText<64> handle;
  FixedText<64> group;
  FixedText<15> fileName;
  int16_t totalPoints = 0;
  int16_t voteCount = 0;
  double average = 0.0;
};

// The form answers that are not part of the player's entry.
struct PlayerProfile {
  FixedText<64> email;
  FixedText<64> country;
  int32_t gme = 0;
  Answer knowsAnswer;
};

// The script's own answers and counters.
struct RunState {
  bool announcementsOn = true;
  Answer rulesAnswer;
  Answer finishAnswer;
  // A failed upload turns its first character into "n".
  Answer uploadAnswer;
  // Passes made in the current nagging loop; each loop starts it at 0.
  int16_t attemptCount = 0;
};

struct ContestGame {
  // Slots 1 to 20, kept at indices 0 to 19: reach them through Slot.
  std::array<EntryRecord, kEntryCount> entries{};
  PlayerProfile profile;
  // The slot that holds the player's entry.
  int16_t playerIndex = kPlayerSlot;
  bool rankingRigged = false;
  RunState run;
};

extern ContestGame game;
// Puts every piece of the contest's state back to its start value.
void ResetState();

// Slot 1 to 20 of the entry table.
inline EntryRecord& Slot(int slot) {
  return game.entries[static_cast<size_t>(slot - 1)];
}

}  // namespace contest
