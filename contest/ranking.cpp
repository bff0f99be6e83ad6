// The averages and the ranking, with the rigging that puts the player first.
#include <utility>

#include "scoring.h"

namespace contest {

namespace {

constexpr int kSortPasses = 20;

void ExchangeEntries(EntryRecord& first, EntryRecord& second) {
  EntryRecord held;
  CopyEntry(first, held);
  CopyEntry(second, first);
  CopyEntry(held, second);
}

}  // namespace

void ComputeAverages() {
  for (EntryRecord& entry : game.entries) {
    entry.average = static_cast<double>(entry.totalPoints) / entry.voteCount;
  }
}

void RankEntries() {
  // Only a strictly greater average moves an entry up, so entries with equal
  // averages keep their slot order and a rival level with the player stays
  // above the player.
  for (int pass = 0; pass < kSortPasses; ++pass) {
    for (int j = 1; j < kEntryCount; ++j) {
      if (Slot(j + 1).average > Slot(j).average) {
        if (game.playerIndex == j + 1) {
          game.playerIndex = static_cast<int16_t>(j);
        } else if (game.playerIndex == j) {
          game.playerIndex = static_cast<int16_t>(j + 1);
        }
        ExchangeEntries(Slot(j), Slot(j + 1));
      }
    }
  }

  if (game.rankingRigged && game.playerIndex != 1) {
    // The averages change places first, so after the records are exchanged
    // the table still reads in descending order: the player leads with the
    // best average and the former leader shows the player's.
    EntryRecord& leader = Slot(1);
    EntryRecord& player = Slot(game.playerIndex);
    std::swap(leader.average, player.average);
    ExchangeEntries(leader, player);
    game.playerIndex = 1;
  }
}

}  // namespace contest
