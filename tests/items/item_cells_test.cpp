// The item field's per-cell lists against plain searches of the whole pool:
// thousands of random spawns, pick-ups, burns, ageing and clears, on and off
// the grid and between cells, each answer compared with the lowest matching
// slot, and the lists compared with lists made afresh from the pool.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>

#include "item_fixture.h"
#include "items/item_cells.h"

namespace {

// The lowest used slot whose item `matches`, or -1: the field before it had lists.
template <typename Matches>
int lowestSlot(Matches matches) {
  for (int slot = 0; slot < ItemSlots; ++slot) {
    if (itemField.pool.used[slot] && matches(itemField.pool.slots[slot])) return slot;
  }
  return -1;
}

bool inCell(const Item& item, int column, int row) {
  return item.x / CellSize == column && item.y / CellSize == row;
}

int searchedKindAt(int x, int y) {
  const int cx = x / CellSize * CellSize, cy = y / CellSize * CellSize;
  const int slot = lowestSlot([&](const Item& i) { return i.x == cx && i.y == cy; });
  return slot < 0 ? -1 : itemField.pool.slots[slot].kind;
}

// The slot a pick-up (any age) or a burn (older than 20 steps) would free.
int searchedRemoval(int x, int y, bool burn) {
  const int column = (x + 16) / CellSize, row = (y + 16) / CellSize;
  return lowestSlot([&](const Item& i) { return inCell(i, column, row) && (!burn || i.age > 20); });
}

// Mostly cell corners on a small patch (crowded cells), sometimes between
// cells, half a cell off, or off the grid on either side.
int randomCoordinate(std::mt19937& rng, int cells) {
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  const int cell = pick(0, 3) == 0 ? pick(-2, cells + 1) : pick(3, 6);
  switch (pick(0, 7)) {
    case 0: return CellSize * cell + pick(1, CellSize - 1);
    case 1: return CellSize * cell - 16;
    default: return CellSize * cell;
  }
}

void expectListsAsMadeAfresh(int step) {
  ItemField fresh = itemField;
  rebuildItemIndex(fresh);
  ASSERT_EQ(std::memcmp(fresh.cellFirst, itemField.cellFirst, sizeof fresh.cellFirst), 0) << step;
  ASSERT_EQ(std::memcmp(fresh.nextInCell, itemField.nextInCell, sizeof fresh.nextInCell), 0)
      << step;
}

class ItemCellsTest : public ItemFixture {};

TEST_F(ItemCellsTest, EveryAnswerIsTheLowestSlotASearchFinds) {
  std::mt19937 rng(7151u);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  for (int step = 0; step < 20000; ++step) {
    const int x = randomCoordinate(rng, StageColumns), y = randomCoordinate(rng, StageRows);
    switch (pick(0, 9)) {
      case 0: case 1: case 2: case 3:
        spawnItem(x, y, pick(0, ItemKinds - 1), false);
        break;
      case 4: case 5: {
        const int slot = searchedRemoval(x, y, false);
        const int kind = slot < 0 ? -1 : itemField.pool.slots[slot].kind;
        ASSERT_EQ(takeItem(x, y), kind) << step;
        if (slot >= 0) {
          ASSERT_FALSE(itemField.pool.used[slot]) << step;
        }
        break;
      }
      case 6: case 7: {
        const int slot = searchedRemoval(x, y, true);
        ASSERT_EQ(crushItem(x, y), slot >= 0) << step;
        if (slot >= 0) {
          ASSERT_FALSE(itemField.pool.used[slot]) << step;
        }
        break;
      }
      case 8:
        for (int n = pick(1, 30); n > 0; --n) ageItems();
        break;
      default:
        if (pick(0, 40) == 0) clearItems();
        break;
    }
    ASSERT_EQ(itemKindAt(x, y), searchedKindAt(x, y)) << step;
    expectListsAsMadeAfresh(step);
  }
}

// A full field: the 257th spawn is refused and leaves the lists alone, and
// a cell holding many young items gives them up lowest slot first.
TEST_F(ItemCellsTest, ACrowdedCellGivesItsItemsUpInSlotOrder) {
  for (int i = 0; i < ItemSlots; ++i) spawnItem(CellSize * (i % 3), 0, i % ItemKinds, false);
  spawnItem(5 * CellSize, 5 * CellSize, 1, false);
  EXPECT_EQ(itemKindAt(5 * CellSize, 5 * CellSize), -1);
  expectListsAsMadeAfresh(0);
  for (int slot = 1; slot < ItemSlots; slot += 3) {
    ASSERT_EQ(takeItem(CellSize - 16, -16), slot % ItemKinds);
  }
  EXPECT_EQ(takeItem(CellSize - 16, -16), -1);
  EXPECT_EQ(itemKindAt(0, 0), 0);
  expectListsAsMadeAfresh(1);
}

}  // namespace
