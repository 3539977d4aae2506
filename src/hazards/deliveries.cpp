// What each stage event does once its warning is over: smoke bursts over the
// middle of the arena, then the gift, the giant bomb or the rain arrives.
#include "arena/stage.h"
#include "bombs/bombs.h"
#include "core/assets.h"
#include "core/names.h"
#include "effects/effects.h"
#include "fighters/player.h"
#include "hazards/stage_events.h"
#include "items/items.h"
#include "platform/platform.h"

namespace {

constexpr int MiddleX = 272, MiddleY = 240;  // the arena's centre point

// The rains land on the 6 x 6 cells of columns 6 to 11, rows 5 to 10.
constexpr int BlockLeft = 192, BlockTop = 160, BlockRight = 352, BlockBottom = 320;

// Smoke bursts scattered over a square of side `spread` + 1 around the middle.
void burstSmoke(int count, int spread) {
  for (int i = 0; i < count; ++i) {
    const int dy = matchRandom(spread);
    const int dx = matchRandom(spread);
    spawnEffect(MiddleX + dx - spread / 2, MiddleY + dy - spread / 2, EffectPurpleSmoke);
  }
  playEffect(sounds.pushoo);
}

void giveBazookas(StageEvent& e) {
  for (int slot = 0; slot < 4; ++slot) {
    Player* p = playerAt(slot);
    if (p == nullptr || p->dead == 1) continue;
    p->rockets += 10;
    // Shells take the button, so the other weapons are taken away.
    p->sprayFuel = 0;
    p->sniperShots = 0;
    spawnEffect(p->x, p->y, EffectPuff);
  }
  playEffect(sounds.itemset);
  e.kind = EventOver;
}

void dropGiantBomb(StageEvent& e) {
  // Refused without a word when the centre cell is taken.
  layBomb(256, 224, Giant, 15, NO_OWNER, 2500, 300);
  e.kind = EventOver;
}

// The item each single-kind rain brings, by event kind 2 to 6.
int rainItem(int kind) {
  switch (kind) {
    case RainBombUp: return ItemBombUp;
    case RainPower: return ItemPower;
    case RainRangeUp: return ItemRangeUp;
    case RainSpeedUp: return ItemSpeedUp;
    default: return ItemQuickFuse;
  }
}

// Cell by cell, top row first. The random rain draws an item for every
// cell, also for the ones that refuse it.
void rainOnBlock(StageEvent& e) {
  for (int y = BlockTop; y <= BlockBottom; y += CellSize) {
    for (int x = BlockLeft; x <= BlockRight; x += CellSize) {
      if (e.kind == RainBombs) {
        layBomb(x, y, Plain, 15, NO_OWNER, 1000, 180);
      } else {
        const int item = e.kind == RainRandomItems ? randomRainItem() : rainItem(e.kind);
        spawnItem(x, y, item, true);
      }
    }
  }
  e.kind = EventOver;
}

void beginDelivery(StageEvent& e) {
  e.eventPhase = Delivery;
  e.timer = 1;
}

// An item whose draw has an extra gate: the rarer power-ups must also pass
// a second draw, so they come less often than the common ones.
bool passesGate(int item) {
  switch (item) {
    case ItemBazooka:
    case ItemInvincible:
    case ItemSniper:
    case ItemSpray:
    case ItemNoteAttack: return matchRandom(6) == 0;
    case ItemPierceBomb: return matchRandom(4) == 0;
    default: return true;
  }
}

// The strongest power-ups never come from the second stage of the draw.
bool firstDrawOnly(int item) {
  return item == ItemFullRange || item == ItemAreaBomb || item == ItemHeavyBomb ||
         item == ItemBigPower;
}

}  // namespace

int randomRainItem() {
  const int first = matchRandom(180);
  if (firstDrawOnly(first)) return first;
  for (;;) {
    const int item = matchRandom(ItemKinds - 1);
    if (firstDrawOnly(item)) continue;
    if (passesGate(item)) return item;
  }
}

void strikeOrDeliver(StageEvent& e) {
  if (e.kind == BazookaGift) {
    if (e.eventPhase == Strike) giveBazookas(e);
    return;
  }
  if (e.eventPhase == Strike) {
    // The giant bomb's smoke is tighter and thinner than a rain's.
    if (e.kind == GiantBombDrop) burstSmoke(24, 128);
    else burstSmoke(32, 256);
    beginDelivery(e);
    return;
  }
  if (e.eventPhase != Delivery) return;
  if (e.kind == GiantBombDrop) dropGiantBomb(e);
  else rainOnBlock(e);
}
