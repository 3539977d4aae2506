// What a fighter does besides walking: its buttons (lay, pick up, throw,
// kick, punch, the weapons) and the invincible step.
#pragma once

struct Bomb;
struct Player;

// The button actions of a human fighter for this update's input word.
void runButtonActions(Player& p, int input);
// While invincibleTimer is above 0, for every fighter: the random throw,
// the count-down and speed bonus, trail bombs, pick-up underfoot, knock-away.
void runInvincibleStep(Player& p);
// One update of the flame spray in the fighter's facing; the computer
// control sprays with it too.
void sprayFlame(Player& p);
// The bomb the fighter carries, or nullptr when heldBomb no longer names a
// bomb Held by this fighter. A bomb picked up just after it went off leaves
// its slot on the pool's next pass, and a new bomb may take that slot, so
// every throw asks here first instead of trusting heldBomb.
Bomb* bombHeldBy(const Player& p);
