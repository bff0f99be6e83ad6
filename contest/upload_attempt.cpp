// The simulated upload: 65 dots, then a draw decides whether it failed.
#include <array>
#include <string_view>

#include "console_kit.h"
#include "contest_run.h"
#include "contest_state.h"

namespace contest {

namespace {

constexpr int kUploadDots = 65;
constexpr uint16_t kUploadOutcomes = 18;

struct UploadFailure {
  uint16_t draw;
  std::string_view reason;
};

// Three of the 18 draws fail; every other one succeeds.
constexpr std::array<UploadFailure, 3> kUploadFailures{{
    {2, "unfortunately, your upload failed due to a network problem."},
    {9, "unfortunately, your upload failed due to too many server users."},
    {10, "unfortunately, your upload failed due to telephone line noise."},
}};

}  // namespace

void AttemptUpload(Answer& uploadAnswer) {
  kit::NewLine();
  kit::WriteLine("attempting to upload your song now.");
  for (int dot = 0; dot < kUploadDots; ++dot) {
    kit::WriteText(".");
    kit::PauseFrames(242);
  }
  kit::Reseed();
  const uint16_t draw = kit::RandomBelow(kUploadOutcomes);
  for (const UploadFailure& failure : kUploadFailures) {
    if (failure.draw != draw) continue;
    kit::WriteLine(" FAIL");
    kit::WriteLine(failure.reason);
    kit::WriteLine("if there is still time, you can try to upload again.");
    // The answer stops counting as yes, so the loop asks again.
    uploadAnswer.Put(0, 'n');
    kit::PauseFrames(2200);
    return;
  }
  kit::WriteLine(" OK");
}

}  // namespace contest
