// A command line's computer strengths, "hard,normal": one strength a slot
// from the first, for arena_sim and the soak.
#pragma once

#include <cstring>

#include "core/fighter_record.h"

// By StrengthNormal, StrengthEasy, StrengthHard.
inline const char* strengthName(int strength) {
  constexpr const char* Names[3] = {"normal", "easy", "hard"};
  return strength >= 0 && strength < 3 ? Names[strength] : "?";
}

// Up to four names split by commas; the slots left out keep what they hold.
inline bool readStrengths(const char* text, int (&strength)[4]) {
  if (text == nullptr) return false;
  int read[4] = {strength[0], strength[1], strength[2], strength[3]};
  const char* at = text;
  for (int slot = 0;; ++slot) {
    const char* end = std::strchr(at, ',');
    const size_t length = end ? (size_t)(end - at) : std::strlen(at);
    int found = -1;
    for (int s = 0; s < 3; ++s) {
      if (std::strlen(strengthName(s)) == length && std::strncmp(at, strengthName(s), length) == 0) {
        found = s;
      }
    }
    if (found < 0 || slot >= 4) return false;
    read[slot] = found;
    if (end == nullptr) break;
    at = end + 1;
  }
  for (int slot = 0; slot < 4; ++slot) strength[slot] = read[slot];
  return true;
}
