// The strip right of the playfield: mode title, time, round, one block per fighter.
#pragma once

#include "core/match.h"

struct Hud {
  int flame_main;
  int flame_num;
};

extern Hud hud;

// Once a picture, before it is drawn: the event battle's damage gauges take
// the damage to show and drain.
void drainDamageGauges(Match& m, Show& s);
void drawSidePanel(const Match& m, const Show& s);
