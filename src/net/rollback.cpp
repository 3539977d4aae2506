/*
 * Keeps saves in a ring by frame modulo its size, so a newer frame silently replaces an older one.
 */
#include "net/rollback.h"

#include "loop/frame_loop.h"

void clearRing(RollbackRing& ring) {
  for (int& f : ring.frame) f = -1;
}

void saveFrame(RollbackRing& ring, int frame) {
  const int i = frame % RollbackSaves;
  // Frame 23 takes slot 3, over frame 13's save.
  ring.frame[i] = frame;
  saveMatch(ring.saves[i].match);
  saveShow(ring.saves[i].show);
}

const FrameSave* frameSave(const RollbackRing& ring, int frame) {
  // In C++ -1 % 10 is -1, an index outside the ring.
  if (frame < 0) return nullptr;
  const int i = frame % RollbackSaves;
  return ring.frame[i] == frame ? &ring.saves[i] : nullptr;
}

bool restoreFrame(const RollbackRing& ring, int frame) {
  const FrameSave* save = frameSave(ring, frame);
  if (save == nullptr) return false;
  restoreMatch(save->match);
  restoreShow(save->show);
  return true;
}

// Takes no save itself: call saveFrame first if this frame may be restored.
void playFrame(const InputFrame& input, int frame, bool again) {
  beginPlayedFrame(frame, again);
  replaceInput(&input);
  composeFrame();
}
