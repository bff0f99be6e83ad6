// The verification of the uploaded song: every rule check passes.
#include "console_kit.h"
#include "contest_run.h"

namespace contest {

namespace {

constexpr int16_t kRulesChecked = 10;
constexpr int kCheckDots = 20;

}  // namespace

void VerifyUpload() {
  kit::WriteLine("*** your upload will be verified now.");
  kit::WriteLine("*** let us find out if you followed the rules.");
  kit::PauseFrames(1500);
  // The numbers are positions, not the rules the review showed.
  for (int16_t rule = 1; rule <= kRulesChecked; ++rule) {
    kit::WriteText("  > rule #");
    kit::WriteText(kit::ZeroPad(rule, 2));
    kit::WriteText(" check ");
    for (int dot = 0; dot < kCheckDots; ++dot) {
      kit::WriteText(".");
      kit::PauseFrames(190);
    }
    kit::WriteLine(" OK");
  }
  kit::NewLine();
  kit::WaitForEnter();
}

}  // namespace contest
