#pragma once

struct Player;

// Advances the walking animation and draws body, blink, flash and weapon.
void drawFighter(Player& p);
