// Scene 4, the event battle: the same round machine as the other battles,
// with hit points, a shown power, items dropping and stage events.
#include "scenes/event_battle.h"

#include "core/names.h"
#include "scenes/battle.h"
#include "scenes/scenes.h"

void runEventBattleScene() {
  runBattlePhases(
      {EventRules, setupEventRound, runEventPlayPhase, eventSkipState, eventPauseFrames});
}
