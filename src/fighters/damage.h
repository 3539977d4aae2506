// What takes hit points from fighters: every blast, shot and flame goes
// through hurtFighter; the note item hurts everyone but its user.
#pragma once

struct Player;

// Nothing while invincible. Otherwise the hit counts on the damage gauge,
// hp falls (it may go below 0; the fighter dies on its next update) and the
// hurt blink starts; the event battle shows the amount rising. `by` is the
// fighter slot the hit came from (NobodyToBlame for none): the hit that
// takes the last hit point is the one the results count.
void hurtFighter(Player& p, int amount, int by);
// A fighter has just fallen: the kill or the death by its own bomb counts
// for whoever dealt the hit that took its last hit point.
void countFall(const Player& p);
// Item 18: every live fighter stops for 60 steps, every other one is hurt.
void noteAttack(int power, int userSlot);
