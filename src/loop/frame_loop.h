// The frame loop: the shared objects made at start-up, one frame through the
// scenes, the game played until Escape, and a recording played back frame by
// frame.
#pragma once

#include <cstdint>

struct ReplayTape;
struct ReplayHeader;
struct InputFrame;

// Start-up steps after the platform is up: assets and shared objects.
void createSharedObjects();
// After platformInit: the generators seeded from `header`, the shared
// objects created, the pause key bound; the first frame comes next.
void startFromSeeds(const ReplayHeader& header);
// One recorded frame through the frame loop; false when the replay ends
// here (its recorded Escape, or the player leaving it). `unseen`: no window
// to leave it from and no waiting.
// `computer`: the slots the computer has taken over (a networked recording,
// `networked`, where a slot left out of it is its machine's again).
bool replayFrame(const InputFrame& input, bool unseen, uint8_t computer = 0, bool networked = false);
struct TapePlayed {
  int frames;       // played, the one that ended it included
  uint64_t digest;  // of the match, folded after every frame played whole
  bool left;        // the player ended it (Escape here, or the window closed)
};
// Every frame of `tape` through replayFrame, from wherever the game is now
// (the caller has seeded it from the tape's header); the input is handed
// back to the devices after.
TapePlayed playTape(const ReplayTape& tape, bool unseen);
// The game on this machine alone, from wherever it stands, until Escape or a
// closed window; 0.
int playUntilQuit();
// One frame: clear, dispatch on the scene, present (no pacing).
void runFrame();
// The same without presenting: what networked play shows gets more on top.
void composeFrame();
// Waits until at least 16.666 ms have passed since `frameStartMs`.
void paceFrame(int64_t frameStartMs);
