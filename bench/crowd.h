// The crowded battle the benchmarks play on: pictures the size of the real
// sheets, and a standard round in the middle of play with its stage full.
#pragma once

// A sheet shaped like the game's own: every 32 x 32 cell has a clear
// margin, and clear pixels here and there inside it.
int crowdSheet(int width, int height);
// Headless from a fresh start, every sheet an in-memory image of its real
// size, so that drawing composes real pixels.
void setUpPictures();
// 64 bombs that never go off, 100 items and 300 effects on a standard stage.
void fillCrowd();
// setUpPictures, four computer fighters at their corners, and fillCrowd: a
// standard round in its play phase with three minutes left.
void setUpCrowdedRound();
