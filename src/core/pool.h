// A fixed pool of N records: each slot empty or holding one. A new record
// takes the lowest empty slot; a full pool refuses without a word. Nothing
// is allocated after start-up.
#pragma once

#include <cstdint>

// The used flags are kept twice: as bytes, which the digests and the state
// lines read slot by slot, and as bits, 32 slots to a word, which the walks
// below read so that a pool of 1,024 mostly empty slots is passed in a few
// tests. Only the functions here set either, and always both together (and
// the bit of each word that says whether it holds any).
// Words of 32 keep the record's 4-byte alignment: no padding appears.
constexpr int PoolWordBits = 32;
using PoolWord = uint32_t;

template <typename T, int N>
struct Pool {
  static constexpr int Capacity = N;
  static constexpr int Words = (N + PoolWordBits - 1) / PoolWordBits;
  static_assert(Words <= PoolWordBits, "one bit of usedWords for each word");
  T slots[N];
  bool used[N];
  PoolWord usedBits[Words];
  // A bit for each word of usedBits that holds a used slot, so that a walk
  // passes the empty words at once.
  PoolWord usedWords;
};

inline int lowestBit(PoolWord bits) { return __builtin_ctz(bits); }

// The bits of a word above `bit` (0 to 31), without a branch: for bit 31
// the shift leaves nothing, and nothing minus one keeps every bit below.
inline PoolWord bitsAbove(PoolWord word, int bit) { return word & ~((PoolWord{2} << bit) - 1); }

template <typename T, int N>
void markUsed(Pool<T, N>& pool, int slot, bool on) {
  pool.used[slot] = on;
  const PoolWord bit = PoolWord{1} << (slot % PoolWordBits);
  PoolWord& word = pool.usedBits[slot / PoolWordBits];
  word = on ? (word | bit) : (word & ~bit);
  const PoolWord wordBit = PoolWord{1} << (slot / PoolWordBits);
  pool.usedWords = word != 0 ? (pool.usedWords | wordBit) : (pool.usedWords & ~wordBit);
}

// The lowest empty slot, or -1 when all are taken.
template <typename T, int N>
int lowestFreeSlot(const Pool<T, N>& pool) {
  for (int w = 0; w < Pool<T, N>::Words; ++w) {
    const PoolWord empty = ~pool.usedBits[w];
    if (empty == 0) continue;
    const int slot = w * PoolWordBits + lowestBit(empty);
    return slot < N ? slot : -1;
  }
  return -1;
}

// Calls visit(slot, record) for every used slot from 0 upward, until visit
// answers true; the slot it stopped at, or -1. The bits are read again
// after every visit, so a record added behind the walk is visited in the
// same pass and one freed ahead of it is not.
template <typename P, typename Visit>
int walkUsed(P& pool, Visit visit) {
  for (PoolWord words = pool.usedWords; words != 0;) {
    const int w = lowestBit(words);
    PoolWord bits = pool.usedBits[w];
    while (bits != 0) {
      const int bit = lowestBit(bits);
      const int slot = w * PoolWordBits + bit;
      if (visit(slot, pool.slots[slot])) return slot;
      bits = bitsAbove(pool.usedBits[w], bit);
    }
    words = bitsAbove(pool.usedWords, w);
  }
  return -1;
}

// The lowest used slot whose record `matches`, or -1.
template <typename T, int N, typename Matches>
int lowestUsedSlot(const Pool<T, N>& pool, Matches matches) {
  return walkUsed(pool, [&](int, const T& record) { return matches(record); });
}

// Puts `value` in the lowest empty slot and returns it, or nullptr when full.
template <typename T, int N>
T* occupySlot(Pool<T, N>& pool, const T& value) {
  const int i = lowestFreeSlot(pool);
  if (i < 0) return nullptr;
  pool.slots[i] = value;
  markUsed(pool, i, true);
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
  if (slot >= 0 && slot < N) markUsed(pool, slot, false);
}

template <typename T, int N>
void clearPool(Pool<T, N>& pool) {
  for (bool& used : pool.used) used = false;
  for (PoolWord& word : pool.usedBits) word = 0;
  pool.usedWords = 0;
}

template <typename T, int N>
int usedSlots(const Pool<T, N>& pool) {
  int count = 0;
  for (PoolWord word : pool.usedBits) count += __builtin_popcount(word);
  return count;
}

// Calls visit(slot, record) for every used slot from 0 upward (as walkUsed,
// to the end).
template <typename T, int N, typename Visit>
void forEachUsed(Pool<T, N>& pool, Visit visit) {
  walkUsed(pool, [&](int slot, T& record) {
    visit(slot, record);
    return false;
  });
}

// The same walk for readers: drawing, digests, checks.
template <typename T, int N, typename Visit>
void forEachUsed(const Pool<T, N>& pool, Visit visit) {
  walkUsed(pool, [&](int slot, const T& record) {
    visit(slot, record);
    return false;
  });
}

// The first word whose bit in usedWords says otherwise than the word, or -1.
template <typename T, int N>
int firstWordAstray(const Pool<T, N>& pool) {
  for (int w = 0; w < Pool<T, N>::Words; ++w) {
    if ((pool.usedBits[w] != 0) != ((pool.usedWords >> w & 1u) != 0)) return w;
  }
  return -1;
}

// The first slot whose bit and flag disagree, or -1: they never should.
template <typename T, int N>
int firstBitAstray(const Pool<T, N>& pool) {
  for (int i = 0; i < N; ++i) {
    const bool bit = (pool.usedBits[i / PoolWordBits] >> (i % PoolWordBits) & 1u) != 0;
    if (bit != pool.used[i]) return i;
  }
  return -1;
}

