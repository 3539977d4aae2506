// The stage's own moves in the event battle: a warning flashes over the
// whole arena, then something strikes the middle of it and is delivered
// there. The board holds the ones under way.
#pragma once

#include "core/match.h"
#include "core/names.h"

// The kinds of events and their phases are named in core/names.h.
inline EventBoard& eventBoard = match.events;

// Empties every slot (start-up, every event-battle round set-up).
void clearStageEvents();
// Draws a kind, puts it on the board and sounds the alarm, which is heard
// even when the board is full.
void pickStageEvent();
// A new event of `kind` in its warning, in the lowest empty slot; a full
// board refuses silently.
void addStageEvent(int kind);
// One step of every event; the ones that have delivered leave the board.
void updateStageEvents();
// The flashing warning of every event still in its warning phase.
void drawStageEvents(const Match& m);

// Every stage event kind in one row: how often it is picked, how long it
// warns, the smoke of its strike and what it delivers.
struct StageEventRow {
  // pickStageEvent draws from every kind; a kind with a rarity is kept only
  // when a second draw matchRandom(rarity) gives 0, else the pick draws again.
  int rarity;
  int warningSteps;  // the warning strikes once its timer passes this
  // Smoke bursts over the middle at the strike, scattered over a square of
  // side spread + 1; without smoke the strike delivers at once.
  int smokeCount, smokeSpread;
  // What lands, given its kind's row; it ends the event (EventOver).
  void (*deliver)(StageEvent& e, const StageEventRow& row);
  int rainItem;  // the item of a rain of one kind, RandomRain for a drawn one per cell
};
constexpr int RandomRain = -1;

extern const StageEventRow stageEventTable[StageEventKinds];

// The deliveries the table names (stage_events/deliveries.cpp). They read no
// table: each is handed its kind's row.
void giveBazookas(StageEvent& e, const StageEventRow& row);
void dropGiantBomb(StageEvent& e, const StageEventRow& row);
void rainItems(StageEvent& e, const StageEventRow& row);
void rainBombs(StageEvent& e, const StageEventRow& row);

// The item of one cell of the random item rain.
int randomRainItem();
// One step of an event past its warning, by its kind's row: the strike,
// then the delivery.
void strikeOrDeliver(StageEvent& e, const StageEventRow& row);
