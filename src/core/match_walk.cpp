/*
 * Runs four visitors over the field description of a match or a show: two fold fields into a
 * 64-bit hash, one looks for a mismatch, one prints text. The description calls field, array or
 * slots on the visitor, and slots passes the visitor on to describe a record's own fields, so
 * results gather in its members. The functions at the end build a visitor, run the description
 * once and return what it gathered.
 */
#include "core/match_walk.h"

#include <cstdio>
#include <cstring>
#include <type_traits>

#include "core/match_fields.h"

namespace {

constexpr uint64_t FnvStart = 1469598103934665603ULL;

// A float gives its bit pattern, so 1.0f becomes 1065353216, and 1.2f and 1.7f stay apart where a
// cast would make both 1.
template <typename T>
int asInt(const T& value) {
  if constexpr (sizeof(T) == 4 && !std::is_integral_v<T>) {
    int bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
  } else {
    return (int)value;
  }
}

struct ReplayFold {
  uint64_t h;
  // Shifts out the low byte first, so 258 goes in as 2, 1, 0, 0 whatever the machine's byte order.
  void fold(int v) {
    for (int i = 0; i < 4; ++i) {
      h ^= ((uint32_t)v >> (8 * i)) & 0xFFu;
      h *= 1099511628211ULL;
    }
  }
  template <typename T>
  void field(const char*, const T& value, unsigned flags, ValidRange = AnyValue) {
    if (flags & InReplay) fold(asInt(value));
  }
  template <typename T, int N>
  void array(const char*, const T (&values)[N], unsigned flags, ValidRange = AnyValue) {
    if (flags & InReplay) {
      for (const T& value : values) fold(asInt(value));
    }
  }
  // With slots 0 and 2 of three used, EveryFilled folds 1, record, 0, 1, record; UsedWithIndex
  // folds 0, record, 2, record. Data left in an empty slot does not count.
  template <typename R, int N, typename D>
  void slots(const char*, const R (&records)[N], const bool (&used)[N], SlotFolding folding,
             D describe) {
    for (int i = 0; i < N; ++i) {
      if (folding == SlotFolding::EveryFilled) fold(used[i] ? 1 : 0);
      if (!used[i]) continue;
      if (folding == SlotFolding::UsedWithIndex) fold(i);
      describe(*this, records[i]);
    }
  }
};

// Reads bytes, never values: a test flips bytes that no longer make a
// valid flag.
struct ByteFold {
  uint64_t h;
  void bytes(const void* at, size_t n) {
    const unsigned char* p = static_cast<const unsigned char*>(at);
    for (size_t i = 0; i < n; ++i) {
      h ^= p[i];
      h *= 1099511628211ULL;
    }
  }
  template <typename T>
  void field(const char*, const T& value, unsigned, ValidRange = AnyValue) {
    bytes(&value, sizeof value);
  }
  template <typename T, int N>
  void array(const char*, const T (&values)[N], unsigned, ValidRange = AnyValue) {
    bytes(values, sizeof values);
  }
  template <typename R, int N, typename D>
  void slots(const char*, const R (&records)[N], const bool (&used)[N], SlotFolding, D describe) {
    for (int i = 0; i < N; ++i) {
      // The record follows its flag byte even when the slot is empty, so leftovers there count.
      bytes(&used[i], 1);
      describe(*this, records[i]);
    }
  }
};

// Walks `a`, comparing each field with the same bytes of `b`.
struct Differ {
  const char* a;
  const char* b;
  std::string prefix;
  std::string found;
  // The field's distance from `a` finds its twin in `b`, so value must lie inside the record `a`
  // points to. Comparing bytes tells 0.0 from -0.0, and a float's mismatch is shown as two bit
  // patterns. Once found is set, later fields return at once.
  template <typename T>
  void field(const char* name, const T& value, unsigned, ValidRange = AnyValue) {
    if (!found.empty()) return;
    const char* at = reinterpret_cast<const char*>(&value);
    const char* other = b + (at - a);
    if (std::memcmp(at, other, sizeof value) == 0) return;
    T otherValue;
    std::memcpy(&otherValue, other, sizeof otherValue);
    char text[64];
    std::snprintf(text, sizeof text, " %d / %d", asInt(value), asInt(otherValue));
    found = prefix + name + text;
  }
  template <typename T, int N>
  void array(const char* name, const T (&values)[N], unsigned flags, ValidRange = AnyValue) {
    for (int i = 0; i < N && found.empty(); ++i) {
      field((std::string(name) + "[" + std::to_string(i) + "]").c_str(), values[i], flags);
    }
  }
  template <typename R, int N, typename D>
  void slots(const char* name, const R (&records)[N], const bool (&used)[N], SlotFolding,
             D describe) {
    for (int i = 0; i < N && found.empty(); ++i) {
      const std::string slot = std::string(name) + "[" + std::to_string(i) + "]";
      const char* at = reinterpret_cast<const char*>(&used[i]);
      // A differing flag is reported ahead of the record's fields; with equal flags, even empty
      // slots are compared.
      if (found.empty() && *at != b[at - a]) {
        found = slot + ".used " + std::to_string((int)*at) + " / " + std::to_string((int)b[at - a]);
      }
      prefix = slot + ".";
      describe(*this, records[i]);
      prefix.clear();
    }
  }
};

// Writes every field as a line "name value"; a slot only while it is used.
struct Printer {
  std::string prefix;
  std::string text;
  template <typename T>
  void field(const char* name, const T& value, unsigned, ValidRange = AnyValue) {
    char line[160];
    // Nine significant digits are enough to tell any two floats apart.
    if constexpr (std::is_floating_point_v<T>) {
      std::snprintf(line, sizeof line, "%s%s %.9g\n", prefix.c_str(), name, (double)value);
    } else {
      std::snprintf(line, sizeof line, "%s%s %d\n", prefix.c_str(), name, asInt(value));
    }
    text += line;
  }
  template <typename T, int N>
  void array(const char* name, const T (&values)[N], unsigned flags, ValidRange = AnyValue) {
    for (int i = 0; i < N; ++i) field((std::string(name) + "[" + std::to_string(i) + "]").c_str(), values[i], flags);
  }
  template <typename R, int N, typename D>
  void slots(const char* name, const R (&records)[N], const bool (&used)[N], SlotFolding, D describe) {
    // Kept so that slots inside a record extend the name and the outer prefix comes back
    // afterwards.
    const std::string outer = prefix;
    for (int i = 0; i < N; ++i) {
      if (!used[i]) continue;
      prefix = outer + name + "[" + std::to_string(i) + "].";
      describe(*this, records[i]);
    }
    prefix = outer;
  }
};

// describe must receive `a` itself, not a copy, because Differ measures offsets from its address.
template <typename T, typename Describe>
std::string differenceOf(const T& a, const T& b, Describe describe) {
  Differ d{reinterpret_cast<const char*>(&a), reinterpret_cast<const char*>(&b), "", ""};
  describe(d, a);
  return d.found;
}

}  // namespace

// Continues from the digest passed in, so calls can be chained.
uint64_t foldReplayFields(uint64_t digest, const Match& m) {
  ReplayFold f{digest};
  describeMatch(f, m);
  return f.h;
}

uint64_t fullDigest(const MatchSave& save) {
  ByteFold f{FnvStart};
  f.field("random", save.random, 0);
  describeMatch(f, save.match);
  return f.h;
}

uint64_t fullDigest(const ShowSave& save) {
  ByteFold f{FnvStart};
  f.field("random", save.random, 0);
  describeShow(f, save.show);
  return f.h;
}

std::string firstDifference(const Match& a, const Match& b) {
  return differenceOf(a, b, [](Differ& d, const Match& m) { describeMatch(d, m); });
}

std::string firstDifference(const Show& a, const Show& b) {
  return differenceOf(a, b, [](Differ& d, const Show& s) { describeShow(d, s); });
}

std::string matchDump(const MatchSave& save) {
  Printer p;
  char line[64];
  // Written here as 16 hex digits because field would pass it through an int.
  std::snprintf(line, sizeof line, "random %016llx\n", (unsigned long long)save.random);
  p.text = line;
  describeMatch(p, save.match);
  return p.text;
}
