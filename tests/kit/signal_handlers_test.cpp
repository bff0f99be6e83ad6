// The give-back a signal handler writes when a signal ends the process: each
// case runs in a child process of its own, which the signal ends, and the
// test reads what its handler wrote.
#include "signal_handlers.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "color_map.h"
#include "escape_sequences.h"

namespace {

struct Ended {
  std::string written;  // what the handler wrote
  int signal = 0;       // the signal that ended the child, or 0
};

// In a child: the handlers installed to write into a pipe, the bytes set
// (each SetEmergencyBytes in turn, its answer reported as its exit code if
// it differs from the one expected), then SIGTERM.
Ended EndBySignal(const std::vector<std::string>& settings,
                  const std::vector<bool>& expectedAnswers) {
  int ends[2];
  if (pipe(ends) != 0) return {};
  const pid_t child = fork();
  if (child == 0) {
    close(ends[0]);
    kit::InstallSignalHandlers(ends[1]);
    for (size_t i = 0; i < settings.size(); ++i) {
      if (kit::SetEmergencyBytes(settings[i]) != expectedAnswers[i]) _exit(3);
    }
    raise(SIGTERM);
    _exit(4);
  }
  close(ends[1]);
  Ended ended;
  char chunk[512];
  ssize_t n;
  while ((n = read(ends[0], chunk, sizeof chunk)) > 0) {
    ended.written.append(chunk, static_cast<size_t>(n));
  }
  close(ends[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (WIFSIGNALED(status)) ended.signal = WTERMSIG(status);
  return ended;
}

// Bytes of a given length that differ from place to place, so a cut or a
// shift shows.
std::string Numbered(size_t length) {
  std::string bytes;
  for (size_t i = 0; i < length; ++i) bytes += static_cast<char>('a' + i % 26);
  return bytes;
}

TEST(SignalHandlers, AGiveBackFillingTheWholeRoomIsWrittenWhole) {
  const std::string full = Numbered(kit::kGiveBackRoom);
  const Ended ended = EndBySignal({full}, {true});
  EXPECT_EQ(ended.signal, SIGTERM);
  EXPECT_EQ(ended.written, full);
}

TEST(SignalHandlers, ALongerGiveBackIsRefusedAndTheOneBeforeStays) {
  const std::string before = "\x1b[0m\x1b[?25h";
  const Ended ended =
      EndBySignal({before, Numbered(kit::kGiveBackRoom + 1)}, {true, false});
  EXPECT_EQ(ended.signal, SIGTERM);
  EXPECT_EQ(ended.written, before) << "never a cut sequence";
}

TEST(SignalHandlers, TheLongestWayOutOfThePictureFitsTheRoom) {
  // Every sequence the way out of the picture can hold, with the largest
  // cursor style an answer can give (three digits), every blink slot to
  // give back and the largest window size there is to give back.
  std::string bytes;
  kit::esc::LeavePicture(
      true, 999, {kit::kFirstBlinkSlot, (1u << kit::kBlinkSlots) - 1}, bytes);
  EXPECT_NE(
      bytes.find("\x1b]104;" + std::to_string(kit::kFirstBlinkSlot) + ";"),
      std::string::npos);
  bytes += kit::esc::ResizeWindow(65535, 65535);
  EXPECT_LE(bytes.size(), kit::kGiveBackRoom) << bytes.size();
}

}  // namespace
