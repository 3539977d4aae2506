#include "mutate.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

using Mutation = void (*)(std::string&, const MutationKit&, FuzzRandom&);

// A position in [0, n).
size_t pick(FuzzRandom& r, size_t n) { return n <= 1 ? 0 : (size_t)below(r, (int)n); }

// ---- bytes -----------------------------------------------------------------------

void flipBit(std::string& s, const MutationKit&, FuzzRandom& r) {
  if (s.empty()) return;
  char& c = s[pick(r, s.size())];
  c = (char)(c ^ (1 << below(r, 8)));
}

void randomByte(std::string& s, const MutationKit&, FuzzRandom& r) {
  if (!s.empty()) s[pick(r, s.size())] = (char)below(r, 256);
}

// A byte, or a 16- or 32-bit word of either byte order, set to a value that
// length and count fields choke on.
void interestingValue(std::string& s, const MutationKit&, FuzzRandom& r) {
  static const uint32_t values[] = {
      0,    1,     2,      4,      8,      12,      13,         16,         0x7F,       0x80,
      0xFF, 0x100, 0x7FFF, 0x8000, 0xFFFF, 0x10000, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFE, 0xFFFFFFFF};
  uint32_t v = values[below(r, (int)(sizeof values / sizeof values[0]))];
  if (oneIn(r, 4)) v = (uint32_t)s.size() + (uint32_t)below(r, 5) - 2;  // the file's own size
  const size_t width = (size_t)1 << below(r, 3);
  if (s.size() < width) return;
  const size_t at = pick(r, s.size() - width + 1);
  const bool big = oneIn(r, 2);
  for (size_t i = 0; i < width; ++i) {
    const size_t shift = 8 * (big ? width - 1 - i : i);
    s[at + i] = (char)(v >> shift & 0xFF);
  }
}

void addToByte(std::string& s, const MutationKit&, FuzzRandom& r) {
  if (s.empty()) return;
  char& c = s[pick(r, s.size())];
  c = (char)(c + below(r, 33) - 16);
}

void insertBytes(std::string& s, const MutationKit&, FuzzRandom& r) {
  const size_t count = 1 + pick(r, oneIn(r, 8) ? 256 : 8);
  const bool same = oneIn(r, 2);
  const char fill = (char)below(r, 256);
  std::string bytes;
  for (size_t i = 0; i < count; ++i) bytes += same ? fill : (char)below(r, 256);
  s.insert(pick(r, s.size() + 1), bytes);
}

// A range of up to `limit` bytes inside s: its start and length.
void range(const std::string& s, size_t limit, FuzzRandom& r, size_t& at, size_t& length) {
  at = pick(r, s.size());
  length = 1 + pick(r, std::min(limit, s.size() - at));
}

void deleteRange(std::string& s, const MutationKit&, FuzzRandom& r) {
  if (s.empty()) return;
  size_t at = 0, length = 0;
  range(s, oneIn(r, 4) ? s.size() : 16, r, at, length);
  s.erase(at, length);
}

void repeatRange(std::string& s, const MutationKit&, FuzzRandom& r) {
  if (s.empty()) return;
  size_t at = 0, length = 0;
  range(s, 64, r, at, length);
  s.insert(pick(r, s.size() + 1), s.substr(at, length));
}

void cut(std::string& s, const MutationKit&, FuzzRandom& r) { s.resize(pick(r, s.size() + 1)); }

// The head of this input and the tail of another corpus entry.
void splice(std::string& s, const MutationKit& kit, FuzzRandom& r) {
  if (kit.corpus == nullptr || kit.corpus->empty()) return;
  const std::string& other = (*kit.corpus)[pick(r, kit.corpus->size())];
  s = s.substr(0, pick(r, s.size() + 1)) + other.substr(pick(r, other.size() + 1));
}

// ---- lines -----------------------------------------------------------------------

// The lines of s, each with its '\n' where it has one.
std::vector<std::string> linesOf(const std::string& s) {
  std::vector<std::string> lines;
  for (size_t start = 0; start < s.size();) {
    const size_t nl = s.find('\n', start);
    const size_t end = nl == std::string::npos ? s.size() : nl + 1;
    lines.push_back(s.substr(start, end - start));
    start = end;
  }
  return lines;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string s;
  for (const std::string& line : lines) s += line;
  return s;
}

void swapLines(std::string& s, const MutationKit&, FuzzRandom& r) {
  std::vector<std::string> lines = linesOf(s);
  if (lines.size() < 2) return;
  std::swap(lines[pick(r, lines.size())], lines[pick(r, lines.size())]);
  s = joined(lines);
}

void repeatLine(std::string& s, const MutationKit&, FuzzRandom& r) {
  std::vector<std::string> lines = linesOf(s);
  if (lines.empty()) return;
  const std::string line = lines[pick(r, lines.size())];
  lines.insert(lines.begin() + (long)pick(r, lines.size() + 1), line);
  s = joined(lines);
}

void dropLine(std::string& s, const MutationKit&, FuzzRandom& r) {
  std::vector<std::string> lines = linesOf(s);
  if (lines.empty()) return;
  lines.erase(lines.begin() + (long)pick(r, lines.size()));
  s = joined(lines);
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A new text for the number `old`: a neighbour, a leading zero, a sign, a
// limit of some integer type or a hex spelling.
std::string otherNumber(const std::string& old, FuzzRandom& r) {
  static const char* const limits[] = {
      "0",          "1",           "-1",          "-0",         "+1",
      "30",         "90",          "180",         "255",        "256",
      "65535",      "65536",       "1073741824",  "1073741825", "2147483647",
      "2147483648", "-2147483648", "-2147483649", "4294967296", "18446744073709551616",
      "0x10",       "1e3",         "FF"};
  const long long n = old.size() > 15 ? 0 : std::atoll(old.c_str());
  char buf[32];
  switch (below(r, 5)) {
    case 0: std::snprintf(buf, sizeof buf, "%lld", n + below(r, 61) - 30); return buf;
    case 1: return "0" + old;
    case 2: std::snprintf(buf, sizeof buf, "%llX", n); return buf;
    case 3: return "-" + old;
    default: return limits[below(r, (int)(sizeof limits / sizeof limits[0]))];
  }
}

void changeNumber(std::string& s, const MutationKit&, FuzzRandom& r) {
  std::vector<size_t> starts;
  for (size_t i = 0; i < s.size(); ++i) {
    if (isDigit(s[i]) && (i == 0 || !isDigit(s[i - 1]))) starts.push_back(i);
  }
  if (starts.empty()) return;
  const size_t at = starts[pick(r, starts.size())];
  size_t end = at;
  while (end < s.size() && isDigit(s[end])) ++end;
  s.replace(at, end - at, otherNumber(s.substr(at, end - at), r));
}

void addSpace(std::string& s, const MutationKit&, FuzzRandom& r) {
  static const char* const spaces[] = {" ", "  ", "\t", " \t", "\v", "\f"};
  size_t at = pick(r, s.size() + 1);
  if (oneIn(r, 2)) {  // at the end of a line
    const size_t nl = s.find('\n', at);
    at = nl == std::string::npos ? s.size() : nl;
  } else if (oneIn(r, 2)) {  // at the start of one
    const size_t nl = at == 0 ? std::string::npos : s.rfind('\n', at - 1);
    at = nl == std::string::npos ? 0 : nl + 1;
  }
  s.insert(at, spaces[below(r, 6)]);
}

// A CR before one of the line ends, or before all of them.
void addCR(std::string& s, const MutationKit&, FuzzRandom& r) {
  const bool all = oneIn(r, 4);
  for (size_t i = pick(r, s.size()); i < s.size(); ++i) {
    if (s[i] != '\n') continue;
    s.insert(i++, "\r");
    if (!all) return;
  }
}

void flipCase(std::string& s, const MutationKit&, FuzzRandom& r) {
  for (size_t tries = 0; tries < 8 && !s.empty(); ++tries) {
    char& c = s[pick(r, s.size())];
    if ((c | 0x20) >= 'a' && (c | 0x20) <= 'z') {
      c = (char)(c ^ 0x20);
      return;
    }
  }
}

// One of the reader's own words (a key, a chunk's tag), put in or over a
// word of the input.
void insertWord(std::string& s, const MutationKit& kit, FuzzRandom& r) {
  if (kit.words.empty()) return;
  const std::string& word = kit.words[pick(r, kit.words.size())];
  const size_t at = pick(r, s.size() + 1);
  size_t end = at;
  while (oneIn(r, 2) && end < s.size() && s[end] != ' ' && s[end] != '\n') ++end;
  s.replace(at, end - at, word);
}

constexpr Mutation byteMutations[] = {flipBit,     randomByte,  interestingValue, addToByte,
                                      insertBytes, deleteRange, repeatRange,      cut,
                                      splice,      insertWord};
constexpr Mutation lineMutations[] = {swapLines, repeatLine, dropLine, changeNumber,
                                      addSpace,  addCR,      flipCase, insertWord};

}  // namespace

void mutate(std::string& input, const MutationKit& kit, FuzzRandom& r) {
  constexpr int bytes = sizeof byteMutations / sizeof byteMutations[0];
  constexpr int lines = sizeof lineMutations / sizeof lineMutations[0];
  for (int count = 1 + below(r, 4); count > 0; --count) {
    // The text targets spend most mutations on their lines: a flipped bit
    // mostly makes a line that no reader takes.
    if (kit.text && !oneIn(r, 3)) {
      lineMutations[below(r, lines)](input, kit, r);
    } else {
      byteMutations[below(r, bytes)](input, kit, r);
    }
  }
  if (input.size() > kit.maxSize) input.resize(kit.maxSize);
}
