// One update step of a fighter, in slot order within a play step.
#pragma once

struct Player;

void updateFighter(Player& p);
// Play resuming after the pause: whatever the fighter's player holds now
// counts as held before, so a button still down from the pause menu (Z
// confirms there and lays bombs here) acts only once pressed again.
void treatHeldButtonsAsHeld(Player& p);
