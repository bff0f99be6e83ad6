/*
 * Replays a recorded run in two stretches, locating the mark by subtraction: of 10 writes with 3
 * since the mark, 7 are fed before forgetting.
 */
#include "terminal_replay.h"

#include <string>
#include <vector>

namespace kit_test {

void ReplayAroundMark(const kit::VirtualConsole& console, VtermScreen& term) {
  const std::vector<std::string>& all = console.TerminalWrites();
  const size_t marked = all.size() - console.TerminalWritesSinceMark().size();
  for (size_t i = 0; i < marked; ++i) term.Feed(all[i]);
  term.ForgetTouched();
  for (size_t i = marked; i < all.size(); ++i) term.Feed(all[i]);
}

}  // namespace kit_test
