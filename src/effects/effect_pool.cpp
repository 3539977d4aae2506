// The effect pool: 1024 fixed slots, filled from the lowest empty one.
#include "effects/effects.h"

#include "platform/platform.h"

EffectPool effects;

namespace {
int lowestEmptySlot() {
  for (int i = 0; i < EffectSlots; ++i) {
    if (!effects.used[i]) return i;
  }
  return -1;
}

// Puts `e` into the lowest empty slot; a full pool drops it silently.
Effect* occupySlot(const Effect& e) {
  const int i = lowestEmptySlot();
  if (i < 0) return nullptr;
  effects.slots[i] = e;
  effects.used[i] = true;
  return &effects.slots[i];
}
}  // namespace

Effect blankEffect() {
  Effect e{};
  e.kind = -1;
  e.alpha = 255;
  return e;
}

void spawnEffect(int x, int y, int kind) {
  Effect* e = occupySlot(blankEffect());
  if (e == nullptr) return;
  e->x = x;
  e->y = y;
  e->kind = kind;
  initEffectKind(*e);
}

void spawnNumber(int x, int y, int value) {
  Effect* e = occupySlot(blankEffect());
  if (e == nullptr) return;
  e->x = x;
  e->y = y;
  e->kind = 34;
  e->value = value;
  initEffectKind(*e);
}

void stepEffect(Effect& e) {
  applyEffectRule(e);  // sees the age before this step
  e.age += 1;
  if (e.frameCount != 0) {
    e.tick += 1;
    if (e.tick >= e.frameCount * e.ticksPerFrame) {
      e.cycles -= 1;
      e.tick = 0;
    }
  }
  if (e.cycles < 0) e.kind = -1;
}

void updateEffects() {
  // A successor spawned by a chain kind lands in the lowest empty slot; if
  // that lies further on, this same loop reaches it and steps it now.
  for (int i = 0; i < EffectSlots; ++i) {
    if (!effects.used[i]) continue;
    stepEffect(effects.slots[i]);
    if (effects.slots[i].kind == -1) effects.used[i] = false;
  }
}

void clearEffects() {
  for (bool& used : effects.used) used = false;
}

int effectCount() {
  int count = 0;
  for (bool used : effects.used) count += used ? 1 : 0;
  return count;
}

void spawnDecorations() {
  if (randomInt(3) == 0 && lowestEmptySlot() >= 0) {
    Effect panel = blankEffect();
    panel.x = randomInt(800);
    panel.y = -16;
    panel.panel = randomInt(18);
    panel.cycles = 1;
    panel.kind = 44;
    occupySlot(panel);
  }
  if (lowestEmptySlot() < 0) return;
  Effect star = blankEffect();
  star.x = randomInt(800);
  star.y = randomInt(480);
  star.sheet = effects.sheets[SheetStar];
  star.kind = 45;
  star.width = star.height = 32;
  star.row = randomInt(3);
  star.tick = 0;
  star.ticksPerFrame = 8;
  star.frameCount = 4;
  star.cycles = 0;
  occupySlot(star);
}
