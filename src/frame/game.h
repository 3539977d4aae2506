// Program entry, start-up and the frame loop.
#pragma once

// Start-up, the frame loop until Escape or a closed window, shut-down.
// Returns 0 after a normal end, -1 when the platform cannot start.
int runGame();
// Start-up steps after the platform is up: assets and shared objects.
void createSharedObjects();
// One frame: clear, dispatch on the scene, present (no pacing).
void runFrame();
// Waits until at least 16.666 ms have passed since `frameStartMs`.
void paceFrame(int frameStartMs);
// Darkens the whole screen by alpha / 255.
void drawFadeVeil(int alpha);
