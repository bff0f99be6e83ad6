// The judges' votes.
#include <cstdint>

#include "console_kit.h"
#include "scoring.h"
#include "text_makers.h"

namespace contest {

namespace {

constexpr int kJudgeCount = 11;
constexpr int32_t kMusicianGme = 7000;
constexpr int kMaxVote = 100;

// The player's favour: a small lift for a poor vote, and for a player whose
// gme is above 7000 a bonus draw and 2 more for knowing vorlak.
int FavourBonus(int vote) {
  int bonus = 0;
  if (vote < 20) {
    bonus += kit::RandomBelow(7);
  } else if (vote < 40) {
    bonus += kit::RandomBelow(5);
  } else if (vote < 60) {
    bonus += kit::RandomBelow(3);
  }
  if (game.profile.gme > kMusicianGme) {
    // The product of the draw f and 500 is formed in 16 bits: f = 132 wraps
    // to 464.
    const uint16_t f = kit::RandomBelow(227);
    const auto product = static_cast<uint16_t>(f * 500u);
    bonus += product % 9;
    if (CountsAsYes(game.profile.knowsAnswer)) bonus += 2;
  }
  return bonus;
}

}  // namespace

void CastVote(EntryRecord& entry, bool favoured, bool show) {
  kit::Reseed();
  const int a = kit::RandomBelow(54);
  const int b = kit::RandomBelow(3);
  const int c = kit::RandomBelow(1023);
  int vote = (a + b * c) % 56;
  const int d = kit::RandomBelow(11);
  const int e = kit::RandomBelow(68);
  vote += (d + 17 * e) % 57;
  if (vote < 10) vote += 1;
  kit::Reseed();
  if (favoured) vote += FavourBonus(vote);
  if (vote > kMaxVote) vote = kMaxVote;

  entry.totalPoints = static_cast<int16_t>(entry.totalPoints + vote);
  entry.voteCount = static_cast<int16_t>(entry.voteCount + 1);
  if (show) kit::WriteText(kit::ZeroPad(static_cast<int16_t>(vote), 2));
}

void RunVoting() {
  for (int judge = 0; judge < kJudgeCount; ++judge) {
    for (int slot = 1; slot < kPlayerSlot; ++slot) {
      CastVote(Slot(slot), false, false);
      kit::PauseFrames(80);
    }
    kit::WriteText(MakeJudgeName().View());
    kit::WriteText(" voted on your song and gave it ");
    CastVote(Slot(kPlayerSlot), true, true);
    kit::WriteText(" points.");
    kit::NewLine();
    WriteJudgeComment();
    kit::PauseFrames(7000);
  }
}

}  // namespace contest
