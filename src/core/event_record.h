// The board of the stage events under way in the event battle.
#pragma once

#include "core/pool.h"

constexpr int EventBoardSlots = 16;

struct StageEvent {
  int timer;       // frames counted in the current phase
  int kind;        // StageEventKind
  int eventPhase;  // EventPhase (core/names.h)
};

struct EventBoard {
  Pool<StageEvent, EventBoardSlots> pool;
};
