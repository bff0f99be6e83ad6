// The probe over a slow link (the delay relay between the terminal and the
// program): typed keys and the program's answer to them take the round
// trip, and the relay ends as the program does.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "pty_program.h"
#include "tmux_session.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

pty::Start OverSlowLink(int roundTripMs, const std::string& mode) {
  pty::Start start;
  start.program = e2e::TmuxSession::ProgramPath("delay_relay");
  start.arguments = {std::to_string(roundTripMs),
                     e2e::TmuxSession::ProgramPath("kit_probe"), mode};
  start.environment = {"CONSOLE_BACKGROUND=dark"};
  return start;
}

TEST(SlowLink, AKeyAndItsEchoTakeTheRoundTrip) {
  pty::Program probe(OverSlowLink(200, "keys"));
  ASSERT_TRUE(probe.WaitFor("2026", 5s)) << probe.Output();
  probe.Pump(300ms);
  probe.Mark();
  const Clock::time_point typed = Clock::now();
  probe.Type("a");
  ASSERT_TRUE(probe.WaitFor("97 ", 5s)) << probe.Output();
  EXPECT_GE(Clock::now() - typed, 200ms);
  probe.Type("q");
  const std::optional<pty::Ending> end = probe.WaitForEnd(5s);
  ASSERT_TRUE(end.has_value());
  EXPECT_EQ(*end, (pty::Ending{false, 1}));
  EXPECT_NE(probe.Output().find("goodbye"), std::string::npos);
}

}  // namespace
