// Composition of the eight battle tunes: each has its own tempo, key, scale,
// chord changes, groove and sounds; the melodies are grown from a seed.
#include <algorithm>
#include <cmath>

#include "songs.h"

namespace {

// Turns one row of style data into a full list of timed notes. composeSong copies the row's sounds
// into a Song, then walks a fixed plan of sections; where a section has a tune it first resets the
// random state and grows the melody, then lays drums, bass and chords bar by bar. Harmony is kept
// as scale degrees, which pitchOf turns into MIDI notes, and the note writers append through add
// to the one list behind Composer. A section's melody goes in before its backing, so the list is
// not in beat order.
constexpr int Minor[7] = {0, 2, 3, 5, 7, 8, 10};
constexpr int Major[7] = {0, 2, 4, 5, 7, 9, 11};
constexpr int Dorian[7] = {0, 2, 3, 5, 7, 9, 10};
constexpr int Phrygian[7] = {0, 1, 3, 5, 7, 8, 10};
constexpr int Harmonic[7] = {0, 2, 3, 5, 7, 8, 11};

// scale points at one of the seven-entry tables above and the bar entries are degrees 0 to 6 into
// it, so another scale reharmonises the tune without new chords. groove and bassLine index tables
// of four rows and must stay within 0 to 3.
struct Style {
  const char* name;
  float bpm;
  int tonic;  // MIDI note of the key's root, bass octave
  const int* scale;
  int verse[8];  // chord root degree per bar
  int chorus[8];
  Wave lead, bass, chord;
  float leadBright, bassBright, drumTone;
  int groove, bassLine, chordLine;
  bool pentatonic;
  uint64_t seed;
};

const Style styles[SongCount] = {
    {"030_Yaiba", 152, 45, Minor, {0, 0, 5, 5, 3, 3, 4, 4}, {5, 6, 0, 0, 5, 6, 4, 4},
     Wave::Square, Wave::Saw, Wave::Pulse25, 5000, 900, 1.0f, 0, 0, 0, false, 30},
    {"054_Saiyu", 132, 50, Dorian, {0, 3, 0, 3, 6, 3, 4, 4}, {2, 3, 4, 3, 2, 3, 6, 4},
     Wave::Saw, Wave::Square, Wave::Triangle, 2600, 700, 0.9f, 1, 1, 1, false, 54},
    {"080_kiseki", 124, 51, Major, {0, 4, 5, 3, 0, 4, 3, 4}, {3, 4, 2, 5, 3, 4, 0, 0},
     Wave::Pulse25, Wave::Square, Wave::Saw, 4200, 800, 1.1f, 0, 2, 2, false, 80},
    {"088_Tao", 140, 43, Minor, {0, 0, 6, 6, 5, 5, 6, 6}, {3, 3, 0, 0, 5, 6, 0, 0},
     Wave::Sine, Wave::Triangle, Wave::Square, 6000, 1200, 1.2f, 3, 3, 1, true, 88},
    {"119_Samurai", 168, 40, Phrygian, {0, 1, 0, 1, 5, 6, 1, 1}, {3, 3, 1, 1, 5, 5, 6, 6},
     Wave::Saw, Wave::Square, Wave::Pulse25, 3600, 1000, 0.85f, 0, 3, 3, false, 119},
    {"121_Akatuki", 126, 48, Harmonic, {0, 5, 3, 4, 0, 5, 3, 4}, {5, 5, 6, 6, 3, 3, 4, 4},
     Wave::Pulse25, Wave::Saw, Wave::Saw, 3000, 700, 1.0f, 3, 1, 2, false, 121},
    {"122_Seppa", 176, 42, Minor, {0, 0, 5, 6, 0, 0, 3, 4}, {3, 4, 5, 6, 3, 4, 4, 4},
     Wave::Square, Wave::Saw, Wave::Square, 4500, 1100, 1.15f, 2, 0, 1, false, 122},
    {"127_Kojo", 112, 46, Minor, {0, 0, 3, 3, 5, 5, 4, 4}, {5, 3, 0, 4, 5, 3, 4, 4},
     Wave::Saw, Wave::Square, Wave::Triangle, 2200, 600, 0.8f, 1, 2, 2, false, 127},
};

// Drum grooves, one 16-step row per drum: kick, snare, closed hat, open hat.
const char* const grooves[4][4] = {
    {"x.....x.x.....x.", "....x.......x...", "x.x.x.x.x.x.x.x.", "................"},
    {"x...x...x...x...", "....x.......x...", "x...x...x...x...", "..x...x...x...x."},
    {"x......x..x.....", "....x.......x.x.", "x.xxx.x.x.xxx.x.", "................"},
    {"x.....x...x.....", "........x.......", "x.x.x.x.x.x.x.x.", "..............x."},
};

// The bass rows use all three fields; rhythm leaves interval at 0 because melody finds its pitches
// separately. A step of -1 is an empty slot that pads a short bass row to eight.
struct Hit {
  int step, length, interval;
};
// Bass lines over one bar: step, length in sixteenths, semitones above the root.
const Hit bassLines[4][8] = {
    {{0, 2, 0}, {2, 2, 0}, {4, 2, 12}, {6, 2, 0}, {8, 2, 0}, {10, 2, 0}, {12, 2, 12}, {14, 2, 0}},
    {{0, 3, 0}, {3, 3, 0}, {6, 2, 12}, {8, 3, 0}, {11, 3, 7}, {14, 2, 12}, {-1, 0, 0}, {-1, 0, 0}},
    {{0, 4, 0}, {4, 2, 7}, {6, 2, 12}, {8, 4, 0}, {12, 2, 7}, {14, 2, 10}, {-1, 0, 0}, {-1, 0, 0}},
    {{0, 2, 0}, {2, 1, 0}, {3, 1, 0}, {4, 2, 12}, {6, 2, 0}, {8, 2, 0}, {10, 2, 7}, {12, 4, 0}},
};

// Both references must outlive the Composer, since notes go straight into the caller's Song. rng
// is a plain value, so saving it and putting it back replays the same draws.
struct Composer {
  const Style& style;
  Song& song;
  Rng rng;
};

int pitchOf(const Style& s, int degree) {
  // Floor rather than integer division keeps negative degrees right: -1 gives octave -1 and index
  // 6. With tonic 45 in Minor, degree 9 gives octave 1, index 2 and 45 + 12 + 3 = 60.
  const int oct = int(std::floor(float(degree) / 7.0f));
  const int idx = degree - oct * 7;
  return s.tonic + 12 * oct + s.scale[idx];
}

void add(Composer& c, float beat, float len, float midi, Part part, float vel) {
  c.song.notes.push_back(NoteEvent{beat, len, midi, part, vel});
}

// Without full, the snare and open hat rows are dropped and the kick keeps just its hits on steps
// 0 and 8, while the closed hat plays on.
void drums(Composer& c, float barBeat, bool fill, bool crash, bool full) {
  const auto& g = grooves[c.style.groove];
  for (int s = 0; s < 16; ++s) {
    const float at = barBeat + float(s) * 0.25f;
    const bool rolled = fill && s >= 12;
    if (g[0][s] == 'x' && (full || s % 8 == 0)) add(c, at, 0.5f, 0, Part::Kick, 1.0f);
    // A fill replaces the last beat with four snare hits rising from 0.55 to 0.85, whatever the
    // snare row says; both hats are silenced under it.
    if ((g[1][s] == 'x' && full) || rolled) add(c, at, 0.5f, 0, Part::Snare, rolled ? 0.55f + 0.1f * float(s - 12) : 0.9f);
    if (g[2][s] == 'x' && !rolled) add(c, at, 0.2f, 0, Part::HatClosed, s % 4 == 0 ? 0.8f : 0.5f);
    if (g[3][s] == 'x' && full && !rolled) add(c, at, 0.5f, 0, Part::HatOpen, 0.6f);
  }
  if (crash) add(c, barBeat, 2.0f, 0, Part::Crash, 0.9f);
}

void bassBar(Composer& c, float barBeat, int degree, bool sparse) {
  // The remainder keeps the root inside the tonic's octave, so the bass stays low even if a degree
  // of 7 or more is passed.
  const int root = pitchOf(c.style, degree % 7);
  if (sparse) {
    add(c, barBeat, 3.5f, float(root), Part::Bass, 0.8f);
    return;
  }
  for (const Hit& h : bassLines[c.style.bassLine]) {
    if (h.step < 0) continue;
    // Notes sound for 90% of their slot, which leaves a small gap so that repeated pitches are
    // heard as separate hits.
    add(c, barBeat + float(h.step) * 0.25f, float(h.length) * 0.25f * 0.9f, float(root + h.interval), Part::Bass,
        h.step % 4 == 0 ? 0.95f : 0.75f);
  }
}

void chordBar(Composer& c, float barBeat, int degree, int line) {
  int notes[3];
  // Stacks every other scale degree into a triad, an octave above the bass. In Minor on tonic 45,
  // degree 4 takes degrees 4, 6 and 8 and gives 64, 67 and 71.
  for (int i = 0; i < 3; ++i) notes[i] = pitchOf(c.style, degree + 2 * i) + 12;
  if (line == 1) {  // arpeggio
    const int order[8] = {0, 1, 2, 1, 0, 1, 2, 1};
    // One note per sixteenth; the same eight-note pattern repeats an octave higher in the second
    // half of the bar.
    for (int s = 0; s < 16; ++s)
      add(c, barBeat + float(s) * 0.25f, 0.22f, float(notes[order[s % 8]] + (s >= 8 ? 12 : 0)), Part::Chord, 0.5f);
    return;
  }
  struct Stab { int step, len; };
  const Stab offbeat[4] = {{2, 2}, {6, 2}, {10, 2}, {14, 2}};
  const Stab synco[5] = {{0, 3}, {3, 3}, {6, 2}, {10, 2}, {12, 4}};
  const Stab pad[1] = {{0, 16}};
  // Any line other than 0, 1 or 3 ends up as the pad, one chord held through the bar. count below
  // must match the array chosen here.
  const Stab* stabs = line == 0 ? offbeat : line == 3 ? synco : pad;
  const int count = line == 0 ? 4 : line == 3 ? 5 : 1;
  for (int k = 0; k < count; ++k)
    for (int n : notes)
      add(c, barBeat + float(stabs[k].step) * 0.25f, float(stabs[k].len) * 0.25f * 0.85f, float(n), Part::Chord,
          line == 2 ? 0.45f : 0.6f);
}

// A two-bar rhythm: note starts and lengths in sixteenths, ending on a long note.
std::vector<Hit> rhythm(Rng& r, bool cadence) {
  std::vector<Hit> out;
  int s = 0;
  while (s < 32) {
    int len = 2;
    // Out of ten rolls, two give a sixteenth, four an eighth, two a dotted eighth and two a
    // quarter.
    const int roll = rngBelow(r, 10);
    if (roll < 2) len = 1;
    else if (roll < 6) len = 2;
    else if (roll < 8) len = 3;
    else len = 4;
    if (s % 2 == 1 && len > 1) len = 1;  // land back on the eighth grid
    // This must follow the grid rule above, because it overrides it: a closing note that starts on
    // step 25 gets length 7 instead of 1.
    if (cadence && s >= 24) len = 32 - s;
    len = std::min(len, 32 - s);
    // The draw comes before the step test, so each pass uses two random numbers either way. Steps
    // 0, 8, 16 and 24 cannot be rests, so a figure always has a note on step 0.
    const bool rest = rngBelow(r, 8) == 0 && s % 8 != 0;
    if (!rest) out.push_back(Hit{s, len, 0});
    s += len;
  }
  return out;
}

bool allowed(const Style& st, int degree) {
  if (!st.pentatonic) return true;
  // Adding 7 and taking the remainder again maps negative degrees into 0 to 6. The second and
  // sixth are refused, which in Minor leaves the five-note minor pentatonic.
  const int idx = ((degree % 7) + 7) % 7;
  return idx != 1 && idx != 5;
}

// An eight-bar melody over the given chords: the first two-bar figure comes
// back twice, fitted to the chords under it, and a new figure closes it.
void melody(Composer& c, float startBeat, const int* chords, float velocity, bool doubled) {
  // Works on a copy and stores it back after the last draw, so the same starting state gives the
  // same figures and contour.
  Rng r = c.rng;
  const std::vector<Hit> main = rhythm(r, false), close = rhythm(r, true);
  std::vector<int> contour;
  for (size_t i = 0; i < 40; ++i) {
    const int roll = rngBelow(r, 12);
    // Mostly single steps up or down, with a few leaps of two and an occasional repeat. The values
    // are moves in scale degrees, not pitches.
    contour.push_back(roll < 4 ? 1 : roll < 8 ? -1 : roll < 10 ? 2 : roll < 11 ? -2 : 0);
  }
  c.rng = r;
  int degree = 7 + chords[0];
  for (int pair = 0; pair < 4; ++pair) {
    const std::vector<Hit>& figure = pair == 3 ? close : main;
    for (size_t k = 0; k < figure.size(); ++k) {
      const Hit& h = figure[k];
      const int bar = 2 * pair + h.step / 16;
      const int chord = chords[bar];
      // The first note of a figure does not move, so it starts from where the previous figure
      // ended. The closing figure reads the contour from entry 17, which gives it a different
      // shape from the main one.
      if (k > 0) degree += contour[(k + size_t(pair == 3 ? 17 : 0)) % contour.size()];
      if (h.step % 8 == 0) {  // strong beats sit on a chord tone
        int best = degree, bestDist = 99;
        // Looks for the nearest chord tone; on a tie the lower one wins because it is met first.
        // Over chord 0, degree 8 lies between 7 and 9 and becomes 7. Triad tones are never more
        // than three degrees apart, so a match is always found.
        for (int d = degree - 3; d <= degree + 3; ++d) {
          const int rel = ((d - chord) % 7 + 7) % 7;
          if ((rel == 0 || rel == 2 || rel == 4) && std::abs(d - degree) < bestDist) {
            best = d;
            bestDist = std::abs(d - degree);
          }
        }
        degree = best;
      }
      if (pair == 3 && k + 1 == figure.size()) degree = 7 + chord + (degree > 10 ? 7 : 0);
      while (degree > 15) degree -= 2;
      while (degree < 5) degree += 2;
      // The pentatonic shift goes into a separate variable so that it does not feed back into the
      // walk. One step up is enough, because the degrees after the two refused ones are allowed.
      int shown = degree;
      if (!allowed(c.style, shown)) shown += 1;
      const float beat = startBeat + float(2 * pair) * 4.0f + float(h.step) * 0.25f;
      const float len = float(h.length) * 0.25f * 0.92f;
      const float accent = h.step % 4 == 0 ? 1.0f : 0.8f;
      add(c, beat, len, float(pitchOf(c.style, shown) + 12), Part::Lead, velocity * accent);
      // The doubling uses no random numbers, so the lifted verse keeps the same tune and gains a
      // quieter copy an octave up.
      if (doubled) add(c, beat, len, float(pitchOf(c.style, shown) + 24), Part::Lead, velocity * accent * 0.45f);
    }
  }
}

enum class Section { Intro, Verse, Chorus, VerseLift, Break, Outro };

// Everything lands together on the tonic triad, with the lead two octaves above the bass, and
// rings for three beats under the crash.
void endingBar(Composer& c, float at) {
  const Style& st = c.style;
  add(c, at, 0.5f, 0, Part::Kick, 1.0f);
  add(c, at, 4.0f, 0, Part::Crash, 1.0f);
  add(c, at, 3.0f, float(pitchOf(st, 0)), Part::Bass, 0.9f);
  for (int i = 0; i < 3; ++i) add(c, at, 3.0f, float(pitchOf(st, 2 * i) + 12), Part::Chord, 0.55f);
  add(c, at, 3.0f, float(pitchOf(st, 7) + 12), Part::Lead, 0.8f);
}

// Drums, bass and chords of one bar of a section.
void backingBar(Composer& c, Section kind, int b, int bars, float at, const int* chords) {
  const Style& st = c.style;
  const int chord = chords[b % 8];
  const bool phraseEnd = b == bars - 1;
  switch (kind) {
    case Section::Intro:
      // The first two intro bars have no snare or chords; the full kit and the chords join in the
      // third.
      drums(c, at, phraseEnd, b == 0, b >= 2);
      bassBar(c, at, chord, false);
      if (b >= 2) chordBar(c, at, chord, st.chordLine);
      break;
    case Section::Break:
      drums(c, at, phraseEnd, false, false);
      // The break borrows the chorus chords, although the chords passed in for it are the verse's.
      // b is not wrapped here, so a break may be at most eight bars long.
      bassBar(c, at, st.chorus[b], true);
      chordBar(c, at, st.chorus[b], 2);
      break;
    case Section::Outro:
      // The second outro bar stays empty and leaves room for the final chord to die away.
      if (b == 0) endingBar(c, at);
      break;
    default:
      drums(c, at, phraseEnd && b % 8 == 7, b == 0, true);
      bassBar(c, at, chord, false);
      chordBar(c, at, chord, st.chordLine);
      break;
  }
}

// Leaves notes empty and beats unset; composeSong fills in beats once it has counted the bars.
Song songHeader(const Style& st) {
  Song song;
  song.name = st.name;
  song.bpm = st.bpm;
  song.lead = st.lead;
  song.bass = st.bass;
  song.chord = st.chord;
  song.leadBright = st.leadBright;
  song.bassBright = st.bassBright;
  song.drumTone = st.drumTone;
  song.seed = st.seed;
  return song;
}

}  // namespace

// Intro, verse, chorus, the verse again with the lead doubled, a break, the
// chorus, the lifted verse and a two-bar ending: 50 bars.
Song composeSong(int index) {
  // index is not checked and must lie between 0 and SongCount - 1.
  const Style& st = styles[index];
  Song song = songHeader(st);
  Composer c{st, song, makeRng(st.seed)};
  const Rng verseSeed = c.rng;
  const struct { Section kind; int bars; } plan[] = {
      {Section::Intro, 4},  {Section::Verse, 8},  {Section::Chorus, 8}, {Section::VerseLift, 8},
      {Section::Break, 4},  {Section::Chorus, 8}, {Section::VerseLift, 8}, {Section::Outro, 2}};
  int bar = 0;
  for (const auto& part : plan) {
    const float start = float(bar) * 4.0f;
    const int* chords = part.kind == Section::Chorus ? st.chorus : st.verse;
    if (part.kind == Section::Verse || part.kind == Section::VerseLift) {
      c.rng = verseSeed;  // the verse tune comes back unchanged
      melody(c, start, chords, 0.8f, part.kind == Section::VerseLift);
    } else if (part.kind == Section::Chorus) {
      // A fixed seed of its own makes both choruses identical and different from the verse; seed
      // 30 gives 211.
      c.rng = makeRng(st.seed * 7 + 1);
      melody(c, start, chords, 0.85f, false);
    }
    for (int b = 0; b < part.bars; ++b) backingBar(c, part.kind, b, part.bars, float(bar + b) * 4.0f, chords);
    bar += part.bars;
  }
  // Four beats to the bar, so the 50 bars make 200 beats.
  song.beats = float(bar) * 4.0f;
  return song;
}
