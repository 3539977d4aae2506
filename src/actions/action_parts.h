// The pieces the fighter actions are built from. The buttons and the
// invincible step use them, and the computer control reuses them with its
// own triggers.
#pragma once

struct Player;

// A pixel position a fighter looks at, by its facing.
struct Probe {
  int x;
  int y;
};

// 2 pixels beyond the fighter's edge: what a walk would bump into.
Probe kickProbe(const Player& p);
// 16 pixels beyond the fighter's edge: the middle of the next cell when
// the fighter stands squarely on its own.
Probe cellAheadProbe(const Player& p);
// One cell along the fighter's facing, as an offset in pixels.
Probe facingStep(const Player& p);
// The fighter's corner moved one cell along its facing.
Probe punchLaunchPoint(const Player& p);
// The direction bit of the fighter's facing.
int facingButton(const Player& p);

// Slot of the resting bomb at (x, y); -1 when there is none or it moves.
int restingBombAt(int x, int y);
// Picks up the resting bomb in the fighter's centre cell; false when none.
bool pickUpBombUnderfoot(Player& p);
// Sends the resting bomb in the next cell flying 3 cells on from there;
// false when there is none. The caller decides on sound and lock.
bool tossBombAhead(const Player& p);

// One rocket: a shell flies off the way the fighter faces, and the number
// of shells left rises over the fighter.
void fireBazooka(Player& p);
// Starts the aim of a sniper shot unless one is being aimed already.
void aimSniper(Player& p);
