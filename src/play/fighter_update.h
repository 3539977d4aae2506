// One update step of a fighter, in slot order within a play step.
#pragma once

struct Player;

void updateFighter(Player& p);
