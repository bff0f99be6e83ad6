// The shell after the kit's probe: a shell that outlives the probe's
// signals, says how the probe ended and then reads the next line typed, so
// that a test sees whether anything typed while the probe ran reached the
// shell.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "screen_rows.h"
#include "tmux_session.h"

namespace e2e {

// The shell's line: the probe's picture mode, then "ended <its status>",
// then the next line read and said back. The shell ignores the signals
// trapped (a trap is not inherited by the probe).
inline std::string PictureThenTheShellReads(std::string_view trapped) {
  return "trap : " + std::string(trapped) + "; " +
         TmuxSession::ProgramPath("kit_probe") +
         " picture; echo \"ended $?\"; read line;"
         " echo \"the shell read [$line]\"";
}

// Types a line once the probe has ended: the shell reads that line and
// nothing typed before it.
inline void ExpectTheShellReadsOnlyTheNextLine(TmuxSession& session) {
  session.SendText("nothing");
  session.SendKeys("Enter");
  ASSERT_TRUE(session.WaitForText("the shell read")) << session.Dump();
  EXPECT_TRUE(
      kit_test::AnyRowHas(session.Capture(), "the shell read [nothing]"))
      << session.Dump();
}

}  // namespace e2e
