// The shell after the kit's probe: a shell that outlives the probe's
// signals, says how the probe ended and then reads the next line typed, so
// that a test sees whether anything typed while the probe ran reached the
// shell.
#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "pty_program.h"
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

// The probe that the shell runs, once it has started.
inline std::optional<pid_t> TheProbe(const TmuxSession& session) {
  const std::optional<int> shell = session.ProgramPid();
  return shell ? pty::ChildProcess(*shell, "kit_probe") : std::nullopt;
}

// Sends bytes and waits until the probe has read as many more: then they
// are the probe's, though its screen shows no sign of them. False if it
// has ended first or 10 s have passed.
inline bool SendTaken(TmuxSession& session, pid_t probe,
                      std::string_view bytes) {
  using namespace std::chrono_literals;
  const std::optional<uint64_t> before = pty::BytesRead(probe);
  session.SendBytes(bytes);
  const auto deadline = std::chrono::steady_clock::now() + 10s;
  while (before) {
    const std::optional<uint64_t> read = pty::BytesRead(probe);
    if (!read) return false;
    if (*read >= *before + bytes.size()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(10ms);
  }
  return false;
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
