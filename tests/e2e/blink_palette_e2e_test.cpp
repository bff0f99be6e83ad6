// The probe's blinking star in a terminal blinked by palette (kitty's
// TERM), on a pseudo-terminal that answers as kitty does: the slot is set
// once the colors are told, and every way out gives it back, the signals'
// and the crash's too; after a stop it is set again.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <memory>
#include <string>

#include "color_map.h"
#include "printable_bytes.h"
#include "pty_program.h"
#include "tmux_session.h"

namespace {

using namespace std::chrono_literals;

// The star is blinking yellow, shown as palette entry 11 on dark.
const std::string kSlot = std::to_string(kit::kFirstBlinkSlot + 14);
const std::string kSlotSet = "\x1b]4;" + kSlot + ";rgb:";
const std::string kSlotReset = "\x1b]104;" + kSlot + "\x1b\\";

// Each run of questions, ended by the device attributes request, is
// answered as kitty on black answers it.
void AnswerAsKitty(pty::Program& probe) {
  auto scanned = std::make_shared<size_t>(0);
  probe.OnOutput([&probe, scanned](std::string_view) {
    const std::string& output = probe.Output();
    for (size_t fence;
         (fence = output.find("\x1b[c", *scanned)) != std::string::npos;) {
      const std::string asked = output.substr(*scanned, fence - *scanned);
      std::string answer;
      if (asked.find("\x1b]11;?") != std::string::npos)
        answer += "\x1b]11;rgb:0000/0000/0000\x1b\\";
      if (asked.find("\x1b]4;11;?") != std::string::npos)
        answer += "\x1b]4;11;rgb:fcfc/e9e9/4f4f\x1b\\";
      answer += "\x1b[?62;c";
      *scanned = fence + 3;
      probe.Type(answer);
    }
  });
}

pty::Start Probe() {
  pty::Start start;
  start.program = e2e::TmuxSession::ProgramPath("kit_probe");
  start.arguments = {"picture"};
  start.environment = {"TERM=xterm-kitty", "TMUX", "STY"};
  return start;
}

TEST(BlinkPaletteWaysOut, EveryWayOutGivesTheSlotBack) {
  struct Case {
    const char* name;
    int signal;        // sent from outside, or 0
    const char* keys;  // typed, or ""
  };
  for (const Case& c : {Case{"q", 0, "q"}, Case{"SIGTERM", SIGTERM, ""},
                        Case{"SIGHUP", SIGHUP, ""}, Case{"crash", 0, "s"}}) {
    SCOPED_TRACE(c.name);
    pty::Program probe(Probe());
    AnswerAsKitty(probe);
    ASSERT_TRUE(probe.WaitFor(kSlotSet + "fc/e9/4f", 5s))
        << kit_test::PrintableBytes(probe.Output());
    probe.Mark();
    if (c.signal != 0) probe.Signal(c.signal);
    if (*c.keys != '\0') probe.Type(c.keys);
    ASSERT_TRUE(probe.WaitForEnd(5s).has_value());
    const std::string output = probe.Output();
    const size_t reset = output.rfind(kSlotReset);
    ASSERT_NE(reset, std::string::npos) << kit_test::PrintableBytes(output);
    EXPECT_EQ(output.find(kSlotSet, reset), std::string::npos)
        << "nothing sets it after";
  }
}

TEST(BlinkPaletteWaysOut, AStopGivesTheSlotBackAndTheWayBackSetsItAgain) {
  pty::Program probe(Probe());
  AnswerAsKitty(probe);
  ASSERT_TRUE(probe.WaitFor(kSlotSet + "fc/e9/4f", 5s))
      << kit_test::PrintableBytes(probe.Output());
  probe.Mark();
  probe.Type("\x1a");
  ASSERT_TRUE(probe.WaitForStop(5s));
  const std::string stopped = probe.Output();
  const size_t reset = stopped.rfind(kSlotReset);
  ASSERT_NE(reset, std::string::npos) << kit_test::PrintableBytes(stopped);
  EXPECT_EQ(stopped.find(kSlotSet, reset), std::string::npos);
  probe.Continue();
  probe.Mark();
  EXPECT_TRUE(probe.WaitFor(kSlotSet, 5s));
  probe.Type("q");
  EXPECT_TRUE(probe.WaitForEnd(5s).has_value());
}

}  // namespace
