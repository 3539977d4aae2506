// The soak's rewinds: at random frames (the soak's own random numbers) the
// match and the show are saved, a few frames are played with other input,
// and both are restored; play then goes on with the input the straight run
// had, as networked play goes back after a wrong guess: the frames played
// again are named so (beginPlayedFrame), unseen and unheard a second time.
// A first, straight run keeps the full digest of every frame; the rewound
// run must match it frame for frame.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_random.h"

struct Rewind {
  bool on = false;
  bool straight = true;            // the first run: keep the digests
  std::vector<uint64_t> digests;   // match then show, two a frame of the straight run
  long long frame = 0;             // straight frames seen in this run
  FuzzRandom random{1};
  int detourLeft = 0;              // other-input frames still to play
  bool detouring = false;
  long long rewinds = 0;
  long long lastRewind = -1;       // the straight frame it went back to
  long long detourNumber = 0;      // the number of the detour frame running
  long long highest = -1;          // the highest frame number played so far
};

// Names the frame about to run for the platform: number `frame`, played
// again when a frame of that number ran before.
void playFrameAs(Rewind& r, long long frame);

// Before the rewound run: the straight run's digests stay, the rest starts anew.
void startRewoundRun(Rewind& r, int seed);
// Called first thing at every frame. True while a detour runs: other input
// is set for the frame about to run and the soak does nothing else. On the
// frame the detour ends the match is restored and `resumed` is set: the
// state is the one already looked at, and only the soak's input is due.
bool detourFrame(Rewind& r, bool& resumed);
// At a straight frame, after its checks: keeps or compares its digests
// (a one-line description of a difference, or ""), then perhaps starts a
// detour (true: the soak gives no input of its own this frame).
std::string compareFrame(Rewind& r);
bool startDetour(Rewind& r);
