/*
 * Starts the program and passes runGame's result on as exit status.
 */
#include "frame/game.h"

int main() { return runGame(); }
