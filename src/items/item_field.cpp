// The item field: 256 slots of power-up panels lying on the floor, how they
// are put down, looked up, picked up and burned, and how they age and draw.
#include <cmath>

#include "arena/stage.h"
#include "effects/effects.h"
#include "items/item_cells.h"
#include "items/items.h"
#include "core/assets.h"
#include "platform/platform.h"


namespace {

constexpr int GlintPeriodEnd = 180;  // the timer runs 0..180: 181 steps a turn
constexpr int GlintFrames = 10;      // half a sine wave
constexpr int BurnableAge = 20;      // an item older than this can burn
constexpr int GlintCellX = 224, GlintCellY = 224;

// Items compare by cell, not pixel: an item lies in the cell its corner
// falls in (integer division truncates toward zero, so -16 is column 0).
bool liesInCell(const Item& item, int column, int row) {
  return item.x / CellSize == column && item.y / CellSize == row;
}

}  // namespace

void clearItems() {
  // The glint runs on across rounds; only the panels go.
  clearPool(itemField.pool);
  clearItemIndex(itemField);
}

void spawnItem(int x, int y, int kind, bool checkFree) {
  // Off the grid reads as a wall, so a checked spawn there is refused too.
  if (checkFree && tileAt(x, y).code >= TileWall) return;
  // The slot is chosen before an old item in the cell burns, so the newcomer
  // never moves into the slot the burned one leaves.
  const int slot = lowestFreeSlot(itemField.pool);
  if (slot < 0) return;
  crushItem(x, y);
  itemField.pool.slots[slot] = Item{x, y, kind, 0};
  markUsed(itemField.pool, slot, true);
  indexItem(itemField, slot);
  spawnEffect(x, y, EffectPuff);
}

int itemKindAt(int x, int y) {
  const int cornerX = x / CellSize * CellSize;
  const int cornerY = y / CellSize * CellSize;
  const int slot = findInItemList(itemField, itemCellList(x / CellSize, y / CellSize),
                                  [&](int, const Item& item) {
                                    return item.x == cornerX && item.y == cornerY;
                                  });
  return slot < 0 ? -1 : itemField.pool.slots[slot].kind;
}

namespace {

// Frees the lowest slot of the cell of (x + 16, y + 16) that `takes` and
// gives it, or -1 when none does.
template <typename Takes>
int removeFirstItem(int x, int y, Takes takes) {
  const int column = (x + 16) / CellSize;
  const int row = (y + 16) / CellSize;
  const int slot = findInItemList(itemField, itemCellList(column, row), [&](int, const Item& item) {
    return liesInCell(item, column, row) && takes(item);
  });
  if (slot < 0) return -1;
  unindexItem(itemField, slot);
  freeSlot(itemField.pool, slot);
  return slot;
}

}  // namespace

int takeItem(int x, int y) {
  const int slot = removeFirstItem(x, y, [](const Item&) { return true; });
  return slot < 0 ? -1 : itemField.pool.slots[slot].kind;
}

bool crushItem(int x, int y) {
  // Asked of every resting bomb's cell at every step: most cells hold none.
  if (itemField.cellFirst[itemCellList((x + 16) / CellSize, (y + 16) / CellSize)] == 0) return false;
  // A freshly uncovered item survives the blast that freed it, and any
  // chained blast in the same frame.
  return removeFirstItem(x, y, [](const Item& item) { return item.age > BurnableAge; }) >= 0;
}

void ageItems() {
  forEachUsed(itemField.pool, [](int, Item& item) { item.age += 1; });
  itemField.glintTimer += 1;
  if (itemField.glintTimer > GlintPeriodEnd) itemField.glintTimer = 0;
}

namespace {

// Every panel swells and fades together; at timer 0 the brightness is 0,
// which adds nothing.
void drawGlint(const Item& item, int glintTimer) {
  const float g = std::sin((float)glintTimer * 0.314f);
  const int brightness = (int)(g * 255.0f);
  setBlendMode(BlendAdd, 200);
  setDrawBrightness(brightness, brightness, brightness);
  drawRect(item.x, item.y, GlintCellX, GlintCellY, CellSize, CellSize, pictures.items, true);
  setDrawBrightness(255, 255, 255);
  setBlendMode(BlendNone, 255);
}

}  // namespace

void drawItems(const Match& m) {
  const int glintTimer = m.items.glintTimer;
  forEachUsed(m.items.pool, [glintTimer](int, const Item& item) {
    if (pictures.items != 0) {
      drawRect(item.x, item.y, CellSize * (item.kind % 8), CellSize * (item.kind / 8), CellSize,
               CellSize, pictures.items, true);
    }
    if (glintTimer < GlintFrames) drawGlint(item, glintTimer);
  });
}
