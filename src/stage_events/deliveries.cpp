// What each stage event does once its warning is over: smoke bursts over the
// middle of the arena, then the gift, the giant bomb or the rain arrives.
#include "arena/geometry.h"
#include "arena/stage.h"
#include "bombs/bombs.h"
#include "core/assets.h"
#include "core/names.h"
#include "effects/effects.h"
#include "fighters/player.h"
#include "stage_events/stage_events.h"
#include "items/items.h"
#include "platform/platform.h"

namespace {


// The rains land on the 6 x 6 cells of columns 6 to 11, rows 5 to 10.
constexpr int BlockLeft = 192, BlockTop = 160, BlockRight = 352, BlockBottom = 320;

// Smoke bursts scattered over a square of side `spread` + 1 around the middle.
void burstSmoke(int count, int spread) {
  for (int i = 0; i < count; ++i) {
    const int dy = matchRandom(spread);
    const int dx = matchRandom(spread);
    spawnEffect(ArenaMiddleX + dx - spread / 2, ArenaMiddleY + dy - spread / 2, EffectPurpleSmoke);
  }
  playEffect(sounds.pushoo);
}

void beginDelivery(StageEvent& e) {
  e.eventPhase = EventPhase::Delivery;
  e.timer = 1;
}

// Cell by cell, top row first.
template <typename Lay>
void onEveryBlockCell(Lay lay) {
  for (int y = BlockTop; y <= BlockBottom; y += CellSize) {
    for (int x = BlockLeft; x <= BlockRight; x += CellSize) lay(x, y);
  }
}

}  // namespace

void giveBazookas(StageEvent& e, const StageEventRow&) {
  for (int slot = 0; slot < 4; ++slot) {
    Player* p = playerAt(slot);
    if (p == nullptr || p->dead == 1) continue;
    // Shells take the button, so the other weapons are taken away.
    giveWeapon(*p, ItemBazooka);
    spawnEffect(p->x, p->y, EffectPuff);
  }
  playEffect(sounds.itemset);
  e.kind = EventOver;
}

void dropGiantBomb(StageEvent& e, const StageEventRow&) {
  // Refused without a word when the centre cell is taken.
  layBomb(CentreCellX, CentreCellY, BombKind::Giant, 15, NO_OWNER, 2500, 300);
  e.kind = EventOver;
}

// The random rain draws an item for every cell, also for the ones that refuse it.
void rainItems(StageEvent& e, const StageEventRow& row) {
  const int item = row.rainItem;
  onEveryBlockCell([item](int x, int y) {
    spawnItem(x, y, item == RandomRain ? randomRainItem() : item, true);
  });
  e.kind = EventOver;
}

void rainBombs(StageEvent& e, const StageEventRow&) {
  onEveryBlockCell([](int x, int y) { layBomb(x, y, BombKind::Plain, 15, NO_OWNER, 1000, 180); });
  e.kind = EventOver;
}


int randomRainItem() { return drawItemKind(&ItemRow::rainGate); }

void strikeOrDeliver(StageEvent& e, const StageEventRow& row) {
  if (e.eventPhase == EventPhase::Strike) {
    if (row.smokeCount == 0) {
      row.deliver(e, row);
      return;
    }
    burstSmoke(row.smokeCount, row.smokeSpread);
    beginDelivery(e);
    return;
  }
  if (e.eventPhase == EventPhase::Delivery) row.deliver(e, row);
}
