// The battle tunes as note lists: composition is separate from rendering.
#pragma once

#include <string>
#include <vector>

#include "synth.h"

enum class Part { Lead, Bass, Chord, Kick, Snare, HatClosed, HatOpen, Crash };

struct NoteEvent {
  float beat;      // start, in beats from the top
  float length;    // in beats
  float midi;      // pitch; unused by the drums
  Part part;
  float velocity;  // 0..1
};

struct Song {
  std::string name;
  float bpm;
  float beats;       // total length in beats
  Wave lead, bass, chord;
  float leadBright;  // lead low-pass cutoff in Hz
  float bassBright;
  float drumTone;    // scales the drum pitches: each tune has its own kit
  uint64_t seed;
  std::vector<NoteEvent> notes;
};

constexpr int SongCount = 8;
Song composeSong(int index);
