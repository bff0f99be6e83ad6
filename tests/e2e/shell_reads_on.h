// The shell after the kit's probe: a shell that outlives the probe's
// signals, says how the probe ended and then reads the next line typed, so
// that a test sees whether anything typed while the probe ran reached the
// shell.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <sys/types.h>
#include <unistd.h>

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

// How many bytes typed wait unread on the pane's terminal; none if it
// cannot be looked at.
inline std::optional<int> WaitingOnTheTerminal(const TmuxSession& session) {
  const int fd =
      open(session.Query("#{pane_tty}").c_str(), O_RDONLY | O_NOCTTY);
  if (fd < 0) return std::nullopt;
  int waiting = 0;
  const bool told = ioctl(fd, FIONREAD, &waiting) == 0;
  close(fd);
  return told ? std::optional<int>(waiting) : std::nullopt;
}

// Sends bytes and waits until they have reached the probe: it has read as
// many more (though its screen may show no sign of it), or, with
// waitingCounts, they wait on its terminal for it to read. False if it
// has ended first or 10 s have passed.
inline bool SendUntilArrived(TmuxSession& session, pid_t probe,
                             std::string_view bytes, bool waitingCounts) {
  using namespace std::chrono_literals;
  const std::optional<uint64_t> before = pty::BytesRead(probe);
  session.SendBytes(bytes);
  const auto deadline = std::chrono::steady_clock::now() + 10s;
  while (before) {
    // Read first: bytes the probe reads in between then count in neither,
    // never in both.
    const std::optional<uint64_t> read = pty::BytesRead(probe);
    if (!read) return false;
    uint64_t arrived = *read - *before;
    if (waitingCounts) arrived += WaitingOnTheTerminal(session).value_or(0);
    if (arrived >= bytes.size()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(10ms);
  }
  return false;
}

// Sends bytes and waits until the probe has read them.
inline bool SendTaken(TmuxSession& session, pid_t probe,
                      std::string_view bytes) {
  return SendUntilArrived(session, probe, bytes, false);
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
