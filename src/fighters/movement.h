// Walking on the grid: one axis per update, settled against the tile ahead
// and pulled toward the lane of the fighter's centre.
#pragma once

struct Player;

void walkFighter(Player& p, int input);
void collideRight(Player& p);
void collideLeft(Player& p);
void collideUp(Player& p);
void collideDown(Player& p);
// Knocks the fighter 12 pixels away from (px, py) on each axis where it is far enough.
void pushFighter(Player& p, int px, int py);
// trunc(0.3f * 32 * lane + 0.7f * c) in double precision.
int pullIntoLane(int c, int lane);
