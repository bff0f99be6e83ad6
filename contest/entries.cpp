// The entry table's records.
#include "scoring.h"

namespace contest {

void ClearEntries() {
  for (EntryRecord& entry : game.entries) entry = EntryRecord{};
}

void CopyEntry(const EntryRecord& from, EntryRecord& to) { to = from; }

}  // namespace contest
