/*
 * Hands the game to the kit to run on the terminal.
 */
#include "mines_program.h"

int main(int argc, char** argv) {
  kit::RunOnTerminal(argc, argv, mines::kDescription, mines::RunProgram);
}
