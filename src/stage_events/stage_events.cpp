// The event board: choosing an event, its warning countdown, and clearing
// the board away once an event has delivered.
#include "stage_events/stage_events.h"

#include "core/assets.h"
#include "platform/platform.h"


namespace {

constexpr int PickTries = 10000;

bool knownKind(int kind) { return kind >= 0 && kind < StageEventKinds; }

void stepWarning(StageEvent& e) {
  if (e.timer > stageEventTable[e.kind].warningSteps) {
    e.eventPhase = EventPhase::Strike;
    e.timer = 1;
  } else {
    e.timer += 1;
  }
}

}  // namespace

void clearStageEvents() { clearPool(eventBoard.pool); }

void pickStageEvent() {
  for (int attempt = 0; attempt < PickTries; ++attempt) {
    const int kind = matchRandom(StageEventKinds - 1);
    const int rarity = stageEventTable[kind].rarity;
    if (rarity != 0 && matchRandom(rarity) != 0) continue;
    addStageEvent(kind);
    break;
  }
  playEffect(sounds.danger);
}

void addStageEvent(int kind) { occupySlot(eventBoard.pool, StageEvent{0, kind, EventPhase::Warning}); }

void updateStageEvents() {
  forEachUsed(eventBoard.pool, [](int slot, StageEvent& e) {
    // A kind the board does not know has no steps and simply waits there.
    if (!knownKind(e.kind)) return;
    if (e.eventPhase == EventPhase::Warning) {
      stepWarning(e);
    } else {
      strikeOrDeliver(e, stageEventTable[e.kind]);
    }
    if (e.kind == EventOver) freeSlot(eventBoard.pool, slot);
  });
}
