#pragma once

struct Player;

// Once a picture, before it is drawn: the next frame of the walk cycle.
void stepWalkCycle(Player& p);
// Body, hurt blink, invincible flash and weapon.
void drawFighter(const Player& p);
