// The rule review: ten of the 34 rules, picked by shuffling all of them.
#include <array>
#include <cstdint>
#include <utility>

#include "console_kit.h"
#include "contest_texts.h"
#include "text_makers.h"

namespace contest {

namespace {

constexpr int kShufflePasses = 23;
constexpr int kRulesShown = 10;

}  // namespace

void ReviewRules() {
  // order[k] holds a rule number; index 0 is unused so that positions and
  // rule numbers both count from 1.
  std::array<uint16_t, kRuleCount + 1> order{};
  for (uint16_t k = 1; k <= kRuleCount; ++k) order[k] = k;

  // Each pass starts from a fresh reseed, so passes begun within one reading
  // of the clock repeat the same exchanges.
  for (int pass = 0; pass < kShufflePasses; ++pass) {
    kit::Reseed();
    for (uint16_t j = 1; j <= kRuleCount; ++j) {
      const uint16_t k = 1 + kit::RandomBelow(kRuleCount);
      if (k != j) std::swap(order[j], order[k]);
    }
  }

  for (uint16_t i = 1; i <= kRulesShown; ++i) {
    kit::WriteText(" ");
    kit::WriteText(kit::ZeroPad(static_cast<int16_t>(i), 2));
    kit::WriteText(". ");
    kit::WriteText(contestRules[order[i] - 1u]);
    kit::NewLine();
    kit::PauseFrames(2200);
  }
}

}  // namespace contest
