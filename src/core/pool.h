// A fixed pool of N records: each slot empty or holding one. A new record
// takes the lowest empty slot; a full pool refuses without a word. Nothing
// is allocated after start-up.
#pragma once

#include <cstdint>
#include <cstring>

// The used flags eight at a time, as one word: the walks below pass over
// eight empty (or eight full) slots in one test. A pool's flags are bytes
// of 0 or 1, and a walk reads each word only as it reaches it.
inline uint64_t usedWord(const bool* used) {
  uint64_t word;
  std::memcpy(&word, used, sizeof word);
  return word;
}
constexpr uint64_t AllUsedWord = 0x0101010101010101ull;

// At the first of eight slots: true, with `i` moved onto the last of them,
// when their flags read `word` (0: all empty, AllUsedWord: all used).
template <int N>
bool passEight(const bool (&used)[N], int& i, uint64_t word) {
  if (i % 8 != 0 || i + 8 > N || usedWord(&used[i]) != word) return false;
  i += 7;
  return true;
}

template <typename T, int N>
struct Pool {
  static constexpr int Capacity = N;
  T slots[N];
  bool used[N];
};

// The lowest empty slot, or -1 when all are taken.
template <typename T, int N>
int lowestFreeSlot(const Pool<T, N>& pool) {
  for (int i = 0; i < N; ++i) {
    if (passEight(pool.used, i, AllUsedWord)) continue;
    if (!pool.used[i]) return i;
  }
  return -1;
}

// The lowest used slot whose record `matches`, or -1.
template <typename T, int N, typename Matches>
int lowestUsedSlot(const Pool<T, N>& pool, Matches matches) {
  for (int i = 0; i < N; ++i) {
    if (passEight(pool.used, i, 0)) continue;
    if (pool.used[i] && matches(pool.slots[i])) return i;
  }
  return -1;
}

// Puts `value` in the lowest empty slot and returns it, or nullptr when full.
template <typename T, int N>
T* occupySlot(Pool<T, N>& pool, const T& value) {
  const int i = lowestFreeSlot(pool);
  if (i < 0) return nullptr;
  pool.slots[i] = value;
  pool.used[i] = true;
  return &pool.slots[i];
}

// True for a slot index inside the pool that holds a record.
template <typename T, int N>
bool slotInUse(const Pool<T, N>& pool, int slot) {
  return slot >= 0 && slot < N && pool.used[slot];
}

// The record in `slot`, or nullptr for an empty slot or any index outside.
template <typename T, int N>
T* recordAt(Pool<T, N>& pool, int slot) {
  return slotInUse(pool, slot) ? &pool.slots[slot] : nullptr;
}

template <typename T, int N>
void freeSlot(Pool<T, N>& pool, int slot) {
  if (slot >= 0 && slot < N) pool.used[slot] = false;
}

template <typename T, int N>
void clearPool(Pool<T, N>& pool) {
  for (bool& used : pool.used) used = false;
}

template <typename T, int N>
int usedSlots(const Pool<T, N>& pool) {
  int count = 0;
  for (bool used : pool.used) count += used ? 1 : 0;
  return count;
}

// Calls visit(slot, record) for every used slot from 0 upward. The used
// flags are read as the walk goes, so a record added behind the walk is
// visited in the same pass and one freed ahead of it is not.
template <typename T, int N, typename Visit>
void forEachUsed(Pool<T, N>& pool, Visit visit) {
  for (int i = 0; i < N; ++i) {
    if (passEight(pool.used, i, 0)) continue;
    if (pool.used[i]) visit(i, pool.slots[i]);
  }
}

// The same walk for readers: drawing, digests, checks.
template <typename T, int N, typename Visit>
void forEachUsed(const Pool<T, N>& pool, Visit visit) {
  for (int i = 0; i < N; ++i) {
    if (passEight(pool.used, i, 0)) continue;
    if (pool.used[i]) visit(i, pool.slots[i]);
  }
}
