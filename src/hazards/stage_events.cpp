// The event board: choosing an event, its warning countdown, and clearing
// the board away once an event has delivered.
#include "hazards/stage_events.h"

#include "core/assets.h"
#include "platform/platform.h"


namespace {

constexpr int PickTries = 10000;
constexpr int LastWarningTimer = 180;  // the warning lasts 182 updates

// The item rains of one kind (2 to 6) are kept rare: each of them gets one
// eighth of the chance of the gift, the giant bomb and the other rains.
bool rareKind(int kind) { return kind >= RainBombUp && kind <= RainQuickFuse; }

bool knownKind(int kind) { return kind >= BazookaGift && kind <= RainBombs; }

void stepWarning(StageEvent& e) {
  if (e.timer > LastWarningTimer) {
    e.eventPhase = Strike;
    e.timer = 1;
  } else {
    e.timer += 1;
  }
}

}  // namespace

void clearStageEvents() { clearPool(eventBoard.pool); }

void pickStageEvent() {
  for (int attempt = 0; attempt < PickTries; ++attempt) {
    const int kind = matchRandom(8);
    if (rareKind(kind) && matchRandom(7) != 0) continue;
    addStageEvent(kind);
    break;
  }
  playEffect(sounds.danger);
}

void addStageEvent(int kind) { occupySlot(eventBoard.pool, StageEvent{0, kind, Warning}); }

void updateStageEvents() {
  forEachUsed(eventBoard.pool, [](int slot, StageEvent& e) {
    // A kind the board does not know has no steps and simply waits there.
    if (!knownKind(e.kind)) return;
    if (e.eventPhase == Warning) {
      stepWarning(e);
    } else {
      strikeOrDeliver(e);
    }
    if (e.kind == EventOver) freeSlot(eventBoard.pool, slot);
  });
}
