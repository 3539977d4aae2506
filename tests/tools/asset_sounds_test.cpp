// The generated sound effects are plain 16-bit PCM WAV files of sensible
// length and matched loudness, and the looping jingle loops without a click.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// ok stays false unless a "fmt " and a "data" chunk were both read, so the other fields mean
// something only when it is true.
struct Wav {
  bool ok = false;
  int format = 0, channels = 0, rate = 0, bits = 0;
  std::vector<int16_t> samples;  // interleaved
  double seconds() const { return channels ? double(samples.size()) / channels / rate : 0; }
};

// Little-endian: starts at the last byte and shifts each earlier one in below it. The bytes 44 AC
// (hex) give AC, then AC44, which is 44100. At most 4 bytes fit the result.
uint32_t le(const uint8_t* p, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}

// A small RIFF reader: walks the chunks, takes "fmt " and "data".
Wav readWav(const std::string& path) {
  Wav w;
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return w;
  std::vector<uint8_t> bytes;
  uint8_t buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.insert(bytes.end(), buf, buf + n);
  std::fclose(f);
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
    return w;
  bool haveFmt = false, haveData = false;
  for (size_t at = 12; at + 8 <= bytes.size();) {
    const uint8_t* chunk = bytes.data() + at;
    const size_t size = le(chunk + 4, 4);
    // A chunk that claims more bytes than the file holds ends the walk with ok still false, which
    // also keeps the reads below inside the buffer.
    if (at + 8 + size > bytes.size()) return w;
    if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16) {
      w.format = int(le(chunk + 8, 2));
      w.channels = int(le(chunk + 10, 2));
      w.rate = int(le(chunk + 12, 4));
      w.bits = int(le(chunk + 22, 2));
      haveFmt = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      w.samples.resize(size / 2);
      for (size_t i = 0; i < w.samples.size(); ++i) w.samples[i] = int16_t(le(chunk + 8 + 2 * i, 2));
      haveData = true;
    }
    // RIFF pads chunks to an even length without counting the pad byte: a chunk of size 5 moves on
    // by 8 + 5 + 1 = 14.
    at += 8 + size + (size & 1);
  }
  w.ok = haveFmt && haveData;
  return w;
}

Wav sound(const char* name) { return readWav(std::string(GAME_DIR) + "/DATA/wav/" + name + ".wav"); }

const char* const soundNames[] = {"ok",     "oklong", "bazooka_launch", "bazooka_hit", "bomb",     "bombset", "danger",
                                  "kick",   "onpuattack", "powerup",    "sniper",      "spray",    "start",   "start123",
                                  "throw",  "title",  "dead",           "pushoo",      "itemset"};

int peak(const Wav& w) {
  int p = 0;
  // Widened to int first, because the absolute value of -32768 does not fit 16 bits.
  for (int16_t s : w.samples) p = std::max(p, std::abs(int(s)));
  return p;
}

// Root mean square over the loudest 50 ms, as a fraction of full scale.
double loudness(const Wav& w) {
  // At 44100 Hz this is 2205 samples for mono and 4410 for stereo.
  const size_t win = size_t(w.rate / 20 * w.channels);
  double sum = 0, best = 0;
  for (size_t i = 0; i < w.samples.size(); ++i) {
    sum += double(w.samples[i]) * w.samples[i];
    // The window slides: once it is full, the square that drops out is subtracted, so one pass is
    // enough.
    if (i >= win) sum -= double(w.samples[i - win]) * w.samples[i - win];
    best = std::max(best, sum);
  }
  // A sound shorter than the window is averaged over its own length, not diluted by silence.
  return std::sqrt(best / double(std::min(win, w.samples.size()))) / 32768.0;
}

TEST(AssetSounds, EverySoundIsPcm16At44kHz) {
  for (const char* name : soundNames) {
    const Wav w = sound(name);
    ASSERT_TRUE(w.ok) << name << ".wav does not parse";
    EXPECT_EQ(w.format, 1) << name;
    EXPECT_TRUE(w.channels == 1 || w.channels == 2) << name;
    EXPECT_EQ(w.rate, 44100) << name;
    EXPECT_EQ(w.bits, 16) << name;
  }
}

TEST(AssetSounds, LengthsFitTheirUse) {
  for (const char* name : soundNames) {
    const Wav w = sound(name);
    const bool jingle = std::string(name) == "title";
    // A file that cannot be opened has no channels, so it counts as 0 seconds and fails here.
    EXPECT_GE(w.seconds(), jingle ? 4.0 : 0.05) << name;
    EXPECT_LE(w.seconds(), jingle ? 30.0 : 3.0) << name;
  }
}

TEST(AssetSounds, NothingClipsAndNothingStandsOut) {
  std::vector<double> levels;
  for (const char* name : soundNames) {
    const Wav w = sound(name);
    // The limits are about 99 % and 10 % of 32768.
    EXPECT_LT(peak(w), 32440) << name << " reaches full scale";
    EXPECT_GT(peak(w), 3277) << name << " is nearly silent";
    levels.push_back(loudness(w));
  }
  // Sorting a copy leaves levels in the order of soundNames, so index i still names the right
  // sound below.
  std::vector<double> sorted = levels;
  std::sort(sorted.begin(), sorted.end());
  const double median = sorted[sorted.size() / 2];
  for (size_t i = 0; i < levels.size(); ++i) {
    EXPECT_LT(levels[i], median * 2.5) << soundNames[i] << " is much louder than the others";
    EXPECT_GT(levels[i], median / 4.0) << soundNames[i] << " is much quieter than the others";
  }
}

// The jingle plays in a loop: its ends meet at a zero crossing.
TEST(AssetSounds, TitleJingleLoopsWithoutAClick) {
  const Wav w = sound("title");
  ASSERT_TRUE(w.ok);
  const int quiet = 328;  // 1 % of full scale
  const size_t ch = size_t(w.channels);
  for (size_t c = 0; c < ch; ++c) {
    const int first = w.samples[c], last = w.samples[w.samples.size() - ch + c];
    EXPECT_LT(std::abs(first), quiet);
    EXPECT_LT(std::abs(last), quiet);
    // Both ends can be quiet and still jump: 300 and -300 pass the two checks above but lie 600
    // apart.
    EXPECT_LT(std::abs(first - last), quiet);
  }
}

}  // namespace
