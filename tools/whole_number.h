// A command-line value that must be a whole number in [lo, hi], all of it.
#pragma once

#include <cerrno>
#include <cstdlib>

inline bool readWholeNumber(const char* text, long long lo, long long hi, long long& out) {
  if (text == nullptr || *text == '\0') return false;
  char* end = nullptr;
  errno = 0;
  const long long v = std::strtoll(text, &end, 10);
  if (errno != 0 || *end != '\0' || v < lo || v > hi) return false;
  out = v;
  return true;
}
