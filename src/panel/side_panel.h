// The strip right of the playfield: mode title, time, round, one block per fighter.
#pragma once

struct Hud {
  int flame_main;
  int flame_num;
};

extern Hud hud;

void drawSidePanel();
