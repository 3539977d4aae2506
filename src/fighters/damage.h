// What takes hit points from fighters: every blast, shot and flame goes
// through hurtFighter; the note item hurts everyone but its user.
#pragma once

struct Player;

// Whom a hit comes from: the slot of the fighter behind it, or one of these.
// A shell, a shot or an invincible fighter's trail keeps no owner, so only
// that some fighter made it is known; falling and delivered bombs are the
// stage's.
constexpr int HitByAFighter = -1, HitByStage = -2;

// Nothing while invincible. Otherwise the hit counts on the damage gauge,
// hp falls (it may go below 0; the fighter dies on its next update) and the
// hurt blink starts; the event battle shows the amount rising.
void hurtFighter(Player& p, int amount, int from);

// Told of every hit that lands, before hp falls, when set (arena_sim counts
// each fighter's deaths by their cause). The rules never read it or set it.
using HitWatch = void (*)(const Player& p, int amount, int from);
extern HitWatch hitWatch;
// Item 18: every live fighter stops for 60 steps, every other one is hurt.
void noteAttack(int power, int userSlot);
