// The computer-controlled fighters and the danger layer they steer by.
#pragma once

#include "arena/stage.h"

struct Player;

// The states of a computer fighter's aiState. The walking states are the
// ones every turn stores its chosen direction in.
enum ComputerState {
  Idle = 0,       // stands; looks for a safe side every 15 updates
  WalkUp = 1,
  WalkDown = 2,
  WalkRight = 3,
  WalkLeft = 4,
  Flee = 5,       // keeps walking the way it faces, turning at obstacles
  Wait = 6,       // stands while a neighbour cell is dangerous
  Lob = 7,        // lays a bomb, lifts it and throws it
};

// Rebuilds stage.danger from the bombs lying on cell corners: 2 on a bomb's
// own cell, elsewhere the number of bombs whose blast reaches the cell. What
// it is counted from is kept with it, and the changes noted so far are done.
void computeDanger();
// What computeDanger would put in stage.danger, into `danger`, made the
// plain way; nothing else changes.
void buildDanger(int (&danger)[StageCells]);
// Once per update step, after the bombs have moved: brings the layer up to
// date, following each change noted since where it reaches, or with
// computeDanger after a change of the whole stage or a whole pool.
void refreshDanger();
// The danger of the cell of pixel (x, y); 0 outside the grid, where no
// known blast is counted.
inline int dangerAt(int x, int y) {
  const int i = cellIndexAt(x, y);
  return i >= 0 ? stage.danger[i] : 0;
}

// What a computer fighter does after the common part of its update, by the
// strength playerSetup gives its slot.
void updateComputerFighter(Player& p);
// The normal computer's update, which the easy one runs on its busy
// updates, some of them without attacks.
void updateNormalFighter(Player& p, bool mayAttack);
