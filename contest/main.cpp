/*
 * Hands the contest's description and its program to the console.
 */
#include "console_kit.h"
#include "contest_program.h"

int main(int argc, char** argv) {
  kit::RunOnTerminal(argc, argv, contest::kDescription, contest::RunProgram);
}
