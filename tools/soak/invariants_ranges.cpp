// The ranges the field description gives (core/match_fields.h): every
// ranged field of the match and of the show, in every used slot, walked in
// the order described.
#include <cstdio>

#include "check_parts.h"
#include "core/match_fields.h"
#include "invariants.h"

namespace {

std::string rangeText(ValidRange r) {
  if (r.hi >= AnyValue.hi) return say("at least %.10g", r.lo);
  if (r.lo <= AnyValue.lo) return say("at most %.10g", r.hi);
  return say("%.10g to %.10g", r.lo, r.hi);
}

// Names the first field out of its range; names are only put together for it.
struct RangeWalk {
  const char* slotName = nullptr;
  int slot = 0;
  std::string found;

  void check(const char* name, int index, double value, ValidRange range) {
    if (value >= range.lo && value <= range.hi) return;  // false for NaN too
    std::string where = slotName != nullptr ? say("%s[%d].", slotName, slot) : "";
    where += name;
    if (index >= 0) where += say("[%d]", index);
    found = say("field out of range: %s %.10g, allowed %s", where.c_str(), value,
                rangeText(range).c_str());
  }
  template <typename T>
  void field(const char* name, const T& value, unsigned, ValidRange range = AnyValue) {
    if (found.empty() && !anyValue(range)) check(name, -1, (double)value, range);
  }
  template <typename T, int N>
  void array(const char* name, const T (&values)[N], unsigned, ValidRange range = AnyValue) {
    if (anyValue(range)) return;
    for (int i = 0; i < N && found.empty(); ++i) check(name, i, (double)values[i], range);
  }
  template <typename R, int N, typename D>
  void slots(const char* name, const R (&records)[N], const bool (&used)[N], SlotFolding,
             D describe) {
    slotName = name;
    for (slot = 0; slot < N && found.empty(); ++slot) {
      if (used[slot]) describe(*this, records[slot]);
    }
    slotName = nullptr;
  }
};

}  // namespace

std::string checkDescribedRanges() {
  RangeWalk walk;
  describeMatch(walk, match);
  if (walk.found.empty()) describeShow(walk, show);
  return walk.found;
}
