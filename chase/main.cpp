/*
 * Hands the program's description and its main function to the console kit.
 */
#include "chase_program.h"

int main(int argc, char** argv) {
  kit::RunOnTerminal(argc, argv, chase::kDescription, chase::RunProgram);
}
