// The organisers' delay notices.
#include "console_kit.h"
#include "contest_texts.h"
#include "text_makers.h"

namespace contest {

namespace {

std::string_view PickJudgeHandle() {
  kit::Reseed();
  return judgeHandles[kit::RandomBelow(kHandleCount)];
}

std::string_view PickDelayReason() {
  kit::Reseed();
  return delayReasons[kit::RandomBelow(kReasonCount)];
}

}  // namespace

void WriteDelayNotice(std::string_view phase) {
  const std::string_view handle = PickJudgeHandle();
  kit::WriteText(handle);
  kit::WriteText(" delayed ");
  kit::WriteText(phase);
  kit::WriteText(" because ");
  // Drawn only now, after the first part of the line is on the screen; the
  // two reseeds usually share one clock reading, which ties each handle to
  // its own quarter of the reasons.
  kit::WriteText(PickDelayReason());
  kit::WriteText(".");
  kit::NewLine();
  kit::PauseFrames(8300);
}

void AnnounceDelays(std::string_view phase, uint16_t n) {
  kit::Reseed();
  const uint16_t count = kit::RandomBelow(n);
  for (uint16_t i = 0; i < count; ++i) WriteDelayNotice(phase);
}

}  // namespace contest
