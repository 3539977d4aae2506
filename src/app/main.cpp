#include "app/game.h"

int main(int argc, char** argv) {
  GameOptions options;
  if (const int bad = parseOptions(argc, argv, options); bad != 0) return bad;
  return runGame(options);
}
