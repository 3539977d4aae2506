// The pool's walks read the used bits; the digests read the used bytes.
// Over long runs of random takes and frees, every walk must answer what a
// plain scan of the bytes answers, and the two must never part.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "core/pool.h"

namespace {

struct Record {
  int value;
};

// 200 slots: the last word is only partly inside the pool.
constexpr int Slots = 200;
using TestPool = Pool<Record, Slots>;

int scanFree(const TestPool& p) {
  for (int i = 0; i < Slots; ++i) {
    if (!p.used[i]) return i;
  }
  return -1;
}

int scanUsed(const TestPool& p, int value) {
  for (int i = 0; i < Slots; ++i) {
    if (p.used[i] && p.slots[i].value == value) return i;
  }
  return -1;
}

std::vector<int> walked(const TestPool& p) {
  std::vector<int> slots;
  forEachUsed(p, [&](int slot, const Record&) { slots.push_back(slot); });
  return slots;
}

std::vector<int> scanned(const TestPool& p) {
  std::vector<int> slots;
  for (int i = 0; i < Slots; ++i) {
    if (p.used[i]) slots.push_back(i);
  }
  return slots;
}

void expectAgree(const TestPool& p, int value) {
  ASSERT_EQ(firstBitAstray(p), -1);
  ASSERT_EQ(firstWordAstray(p), -1);
  ASSERT_EQ(lowestFreeSlot(p), scanFree(p));
  ASSERT_EQ(lowestUsedSlot(p, [&](const Record& r) { return r.value == value; }), scanUsed(p, value));
  ASSERT_EQ(walked(p), scanned(p));
  ASSERT_EQ(usedSlots(p), (int)scanned(p).size());
}

TEST(Pool, WalksAgreeWithAPlainScanThroughRandomTakesAndFrees) {
  std::mt19937 random(7);
  TestPool pool{};
  // Phases that fill the pool up, empty it, and churn in the middle.
  const int takeChance[] = {90, 10, 50, 100, 0, 50};
  for (int phase : takeChance) {
    for (int step = 0; step < 3000; ++step) {
      if ((int)(random() % 100) < phase) {
        occupySlot(pool, Record{(int)(random() % 16)});
      } else {
        freeSlot(pool, (int)(random() % (Slots + 10)) - 5);  // some outside the pool
      }
      expectAgree(pool, (int)(random() % 16));
      if (HasFatalFailure()) return;
    }
  }
  clearPool(pool);
  expectAgree(pool, 0);
}

TEST(Pool, AFullPoolRefusesAndItsLastSlotsAreWalked) {
  TestPool pool{};
  for (int i = 0; i < Slots; ++i) ASSERT_NE(occupySlot(pool, Record{i}), nullptr);
  EXPECT_EQ(occupySlot(pool, Record{-1}), nullptr);
  EXPECT_EQ(lowestFreeSlot(pool), -1);
  EXPECT_EQ(lowestUsedSlot(pool, [](const Record& r) { return r.value == Slots - 1; }), Slots - 1);
  freeSlot(pool, Slots - 1);
  EXPECT_EQ(lowestFreeSlot(pool), Slots - 1);
}

// A walk sees a record added behind it in the same pass, and not one freed
// ahead of it, nor one added in a slot it has passed.
TEST(Pool, AWalkSeesWhatChangesAheadOfIt) {
  TestPool pool{};
  for (int i : {0, 1, 3, 70, 130}) {
    pool.slots[i] = Record{i};
    markUsed(pool, i, true);
  }
  std::vector<int> visited;
  forEachUsed(pool, [&](int slot, Record&) {
    visited.push_back(slot);
    if (slot == 1) {
      freeSlot(pool, 0);
      occupySlot(pool, Record{2});  // lands in slot 0, already passed
      occupySlot(pool, Record{2});  // lands in slot 2, ahead
      freeSlot(pool, 70);
      markUsed(pool, 199, true);
    }
    if (slot == 3) occupySlot(pool, Record{4});  // slot 4, in the same word
  });
  EXPECT_EQ(visited, (std::vector<int>{0, 1, 2, 3, 4, 130, 199}));
}

}  // namespace
