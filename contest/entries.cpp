// The entry table's records.
#include "scoring.h"

namespace contest {

void ClearEntries() {
  for (EntryRecord& entry : game.entries) entry = EntryRecord{};
}

void CopyEntry(const EntryRecord& from, EntryRecord& to) {
  to.handle = from.handle;
  to.group = from.group;
  to.fileName = from.fileName;
  to.totalPoints = from.totalPoints;
  to.voteCount = from.voteCount;
  to.average = from.average;
}

}  // namespace contest
