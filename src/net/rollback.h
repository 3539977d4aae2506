// Playing frames again: a ring of saved frames, and one frame of the game
// played with given input, shown or played again unseen. Networked play
// guesses the input of other machines; when the real input of a frame turns
// out otherwise it restores the frame's save and plays on from there to the
// present inside one frame of the display.
#pragma once

#include "core/match.h"
#include "platform/platform.h"

// Saves held: enough for the widest prediction window (8 frames) and the
// frame being played.
constexpr int RollbackSaves = 10;

// The whole game as it stood before a frame: the rules and what shows, each
// with its generator.
struct FrameSave {
  MatchSave match;
  ShowSave show;
};

struct RollbackRing {
  int frame[RollbackSaves];  // which frame each save is of, -1 for none
  FrameSave saves[RollbackSaves];
};

void clearRing(RollbackRing& ring);
// Saves the game as it stands now as the start of `frame`.
void saveFrame(RollbackRing& ring, int frame);
// Sets the game back to the start of `frame`; false when the ring no longer
// (or never) held it.
bool restoreFrame(const RollbackRing& ring, int frame);
// The save of the start of `frame`, or nullptr.
const FrameSave* frameSave(const RollbackRing& ring, int frame);

// One frame of the game with `input`, composed but not presented: `again`
// when it was played before, so that it is neither shown nor heard twice
// (beginPlayedFrame).
void playFrame(const InputFrame& input, int frame, bool again);
