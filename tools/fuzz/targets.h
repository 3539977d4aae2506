// What file_fuzz feeds: each reader of a file from outside the game, with
// the promises it must keep whatever the bytes. Every reader must never
// crash or read outside its input (the sanitizer build sees that); the text
// readers also promise that what they write reads back the same.
#pragma once

#include <string>
#include <vector>

#include "soak/fuzz_random.h"

struct Verdict {
  std::string outcome;  // what the reader made of the input, in a few words
  std::string broken;   // the promise it broke; empty when it kept them all
};

struct FuzzChecks {
  bool roundTrip = true;  // an accepted replay writes back byte for byte
};

struct FuzzTarget {
  const char* name;
  const char* extension;  // of a failing input written out
  bool text;              // line-aware mutations apply
  std::vector<std::string> words;
  // After the mutations: puts back what no edit could (a replay's check line).
  void (*settle)(std::string& input, FuzzRandom& r);
  Verdict (*check)(const std::string& input, const FuzzChecks& checks);
};

FuzzTarget replayTarget();
FuzzTarget settingsTarget();
// The network packets' decoder.
FuzzTarget packetTarget();
// picture, sound, track and font.
std::vector<FuzzTarget> outlineTargets();
