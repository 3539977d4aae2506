// What a fighter does besides walking: its buttons (lay, pick up, throw,
// kick, punch, the weapons) and the invincible step.
#pragma once

struct Player;

// The button actions of a human fighter for this update's input word.
void runButtonActions(Player& p, int input);
