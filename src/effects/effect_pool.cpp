// The effect pool: 1024 fixed slots, filled from the lowest empty one.
#include "effects/effects.h"

#include "platform/platform.h"


Effect blankEffect() {
  Effect e{};
  e.kind = NoEffect;
  e.alpha = 255;
  return e;
}

void spawnEffect(int x, int y, int kind) {
  Effect* e = occupySlot(effects.pool, blankEffect());
  if (e == nullptr) return;
  e->x = x;
  e->y = y;
  e->kind = kind;
  initEffectKind(*e);
}

void spawnNumber(int x, int y, int value) {
  Effect* e = occupySlot(effects.pool, blankEffect());
  if (e == nullptr) return;
  e->x = x;
  e->y = y;
  e->kind = EffectNumber;
  e->value = value;
  initEffectKind(*e);
}

namespace {

// Kept out of the step's own code, which most effects run without it.
[[gnu::noinline]] void stepRule(Effect& e) {
  const int successor = applyEffectRule(e);
  if (successor != NoEffect) spawnEffect(e.x, e.y, successor);
}

}  // namespace

void stepEffect(Effect& e) {
  // The rule sees the age before this step. A successor takes the lowest
  // empty slot while this one is still held.
  if (kindHasRule(e.kind)) [[unlikely]] stepRule(e);
  e.age += 1;
  if (e.frameCount != 0) {
    e.tick += 1;
    if (e.tick >= e.frameCount * e.ticksPerFrame) {
      e.cycles -= 1;
      e.tick = 0;
    }
  }
  if (e.cycles < 0) e.kind = NoEffect;
}

void updateEffects() {
  // A successor spawned by a chain kind lands in the lowest empty slot; if
  // that lies further on, this same loop reaches it and steps it now.
  forEachUsed(effects.pool, [](int slot, Effect& e) {
    stepEffect(e);
    if (e.kind == NoEffect) freeSlot(effects.pool, slot);
  });
}

void clearEffects() { clearPool(effects.pool); }

int effectCount() { return usedSlots(effects.pool); }

void spawnDecorations() {
  if (showRandom(3) == 0 && lowestFreeSlot(effects.pool) >= 0) {
    Effect panel = blankEffect();
    panel.x = showRandom(800);
    panel.y = -16;
    panel.panel = showRandom(18);
    panel.kind = EffectFallingPanel;
    initEffectKind(panel);
    occupySlot(effects.pool, panel);
  }
  if (lowestFreeSlot(effects.pool) < 0) return;
  Effect star = blankEffect();
  star.x = showRandom(800);
  star.y = showRandom(480);
  star.kind = EffectStar;
  initEffectKind(star);
  star.row = showRandom(3);
  occupySlot(effects.pool, star);
}
