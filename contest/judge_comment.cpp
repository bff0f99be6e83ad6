// A judge's comment on the player's song.
#include "console_kit.h"
#include "contest_texts.h"
#include "text_makers.h"

namespace contest {

void WriteJudgeComment() {
  kit::Reseed();
  kit::WriteText("> your song ");
  kit::WriteText(judgeComments[kit::RandomBelow(kCommentCount)]);
  kit::NewLine();
}

}  // namespace contest
