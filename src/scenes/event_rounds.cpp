// The event battle's round set-up: hit points, a richer stage and an empty
// event board.
#include "arena/stage.h"
#include "core/names.h"
#include "hazards/stage_events.h"
#include "scenes/battle.h"
#include "scenes/scenes.h"

void setupEventRound() {
  beginRound(SceneEvent);
  clearHideCounts();
  // Events still warning when the last round ended never strike.
  clearStageEvents();
  const struct {
    int kind, count;
  } hidden[] = {
      {ItemRangeUp, 12}, {ItemBombUp, 12}, {ItemSpeedUp, 8},   {ItemCarry, 2},
      {ItemPunch, 2},    {ItemKick, 4},    {ItemFullRange, 1}, {ItemPower, 12},
      {ItemQuickFuse, 2}, {ItemHeal, 1},
  };
  for (const auto& h : hidden) stage.hideCount[h.kind] = h.count;
  loadStageLayout(cornerLayout);
  scatterSoftBlocks();
  hideItems();
}
