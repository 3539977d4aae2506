// A fixed pool of N records: each slot empty or holding one. A new record
// takes the lowest empty slot; a full pool refuses without a word. Nothing
// is allocated after start-up.
#pragma once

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
    if (!pool.used[i]) return i;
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
    if (pool.used[i]) visit(i, pool.slots[i]);
  }
}

// The same walk for readers: drawing, digests, checks.
template <typename T, int N, typename Visit>
void forEachUsed(const Pool<T, N>& pool, Visit visit) {
  for (int i = 0; i < N; ++i) {
    if (pool.used[i]) visit(i, pool.slots[i]);
  }
}
