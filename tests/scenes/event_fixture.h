// An event match in play on the open stage, built directly: the given
// control sources (8 = no fighter), fighters reset for the event battle at
// their corners, phaseTimer 1 as play begins.
#pragma once

#include <initializer_list>

#include "arena/stage.h"
#include "bombs/bombs.h"
#include "stage_events/stage_events.h"
#include "items/items.h"
#include "scene_fixture.h"
#include "scenes/event_battle.h"

class EventSceneTest : public SceneTest {
 protected:
  static void eventMatch(std::initializer_list<int> sourceList, float secondsLeft = 100.0f) {
    enterScene(SceneEvent);
    deleteAllFighters();
    clearBombs();
    clearItems();
    clearEffects();
    clearStageEvents();
    int slot = 0;
    for (int source : sourceList) {
      playerSetup.source[slot] = source;
      if (source != SourceAbsent) {
        Player& p = *createFighter(images.zindrop_siro, slot);
        resetFighterEvent(p);
        placeAtStartCorner(p);
      }
      ++slot;
    }
    pictures.stageTiles = images.stagepanel_veshkor;
    loadStageLayout(openLayout);
    matchSeconds = 180;
    timeLeft = secondsLeft;
    fallingBombs = 1;
    phase = PhasePlay;
    phaseTimer = 1;
    pauseState = 0;
    headless.log.clear();
  }

  // Three idle human fighters: nobody lays, walks or takes anything unless a key is held.
  static void idleMatch(float secondsLeft = 100.0f) { eventMatch({0, 1, 2, 8}, secondsLeft); }

  static int bombCount() { return usedSlots(bombPool.pool); }
  static int itemCount() { return usedSlots(itemField.pool); }
  static int eventCount() { return usedSlots(eventBoard.pool); }
};
