// Whose hit a bomb's is, for the results: the blasts call it and it calls
// nothing back.
#include "bombs/bombs.h"

int blameOf(const Bomb& b) {
  if (b.owner >= 0 && b.owner <= 3) return b.owner;
  return b.firedBy >= 1 && b.firedBy <= 4 ? b.firedBy - 1 : NobodyToBlame;
}
