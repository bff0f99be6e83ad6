// A small program on the console kit for the end-to-end tests of the
// terminal device: it shows what the kit does on a real terminal.
//
//   kit_probe keys     echoes each key's codes until q
//   kit_probe poll     the same, polling for a key between pauses of 50 ms
//                      as a game does while it runs on
//   kit_probe number   reads a number and shows it
//   kit_probe picture  80 by 50 with a frame and a blinking cell; keys:
//                      q quit, e quit after a pause of 1 s, n read a
//                      number, p pause 2 s, s crash, o overflow the stack,
//                      any other key shows its code on the status row
#include <csignal>
#include <string>

#include "console_kit.h"

namespace {

std::string mode;
volatile int deepest = -1;  // never reached: the recursion overflows first

int Recurse(int depth) {
  volatile char frame[1024];
  frame[0] = static_cast<char>(depth);
  if (depth == deepest) return 0;
  return Recurse(depth + 1) + frame[0];
}

const kit::ProgramDescription kProbe{"kit probe",
                                     "*** the probe is done.  goodbye.", true,
                                     kit::StatusStyle::Prefixed};

void EchoKeys() {
  for (;;) {
    const uint8_t key = kit::GetKey();
    kit::WriteNumber(key, 0);
    kit::WriteText(" ");
    if (key == 'q') kit::EndGame();
  }
}

void PollKeys() {
  for (;;) {
    while (!kit::KeyPressed()) kit::PauseMs(50);
    const uint8_t key = kit::GetKey();
    kit::WriteNumber(key, 0);
    kit::WriteText(" ");
    if (key == 'q') kit::EndGame();
  }
}

void ReadNumber() {
  kit::WriteText("number: ");
  const int32_t value = kit::ReadInteger();
  kit::WriteText("got ");
  kit::WriteNumber(value, 0);
  kit::NewLine();
  kit::EndGame();
}

void Picture() {
  kit::SetScreenMode(50);
  kit::SetColor(9);
  kit::DrawFrame(30, 2, 40, 40);
  kit::MoveCursor(2, 5);
  kit::WriteColored(12, "red ");
  kit::WriteColored(14 + 128, "*");
  kit::WriteColored(10, " green \xc4\xb3\xf0");
  // A column of digits below the frame, drawn with short relative moves.
  for (int row = 44; row <= 48; ++row) {
    kit::MoveCursor(5, row);
    kit::WriteChar(static_cast<uint8_t>('0' + row - 43));
  }
  kit::ShowStatus("ready");
  for (;;) {
    kit::MoveCursor(31, 3);
    const uint8_t key = kit::GetKey();
    if (key == 'q') kit::EndGame();
    if (key == 'e') {
      kit::PauseMs(1000);
      kit::EndGame();
    }
    if (key == 'n') {
      kit::MoveCursor(1, 45);
      kit::WriteColored(15, "number: ");
      kit::ReadInteger();
    } else if (key == 'p') {
      kit::PauseMs(2000);
      kit::ShowStatus("paused");
    } else if (key == 's') {
      std::raise(SIGSEGV);
    } else if (key == 'o') {
      kit::ShowStatus("deep " + std::to_string(Recurse(0)));
    } else {
      kit::ShowStatus("key " + std::to_string(key));
    }
  }
}

void Probe() {
  kit::ShowBanner();
  if (mode == "keys") EchoKeys();
  if (mode == "poll") PollKeys();
  if (mode == "number") ReadNumber();
  if (mode == "picture") Picture();
  kit::WriteText("unknown mode");
  kit::NewLine();
  kit::ExitProgram(2);
}

}  // namespace

int main(int argc, char** argv) {
  mode = argc > 1 ? argv[1] : "";
  kit::RunOnTerminal(argc, argv, kProbe, Probe);
}
