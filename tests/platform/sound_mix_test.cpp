// The game's own sound mix on made-up signals: the limiter keeps every
// sum under its ceiling and leaves quiet sound untouched, and a sound
// started many times in one shown frame is one play.
#include "platform/sound_mix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

constexpr float TwoPi = 6.2831853f;

// A mono signal through a fresh limiter; the output lined up with the input.
std::vector<float> limited(const std::vector<float>& in) {
  Limiter limiter;
  resetLimiter(limiter, 1);
  std::vector<float> out;
  for (size_t i = 0; i < in.size() + LimiterLookahead; ++i) {
    const float x = i < in.size() ? in[i] : 0.0f;
    float y = 0.0f;
    limitFrame(limiter, &x, &y);
    if (i >= size_t(LimiterLookahead)) out.push_back(y);
  }
  return out;
}

std::vector<float> sine(float amplitude, float hz, int samples) {
  std::vector<float> s(size_t(samples), 0.0f);
  for (int i = 0; i < samples; ++i) s[size_t(i)] = amplitude * std::sin(TwoPi * hz * float(i) / 44100.0f);
  return s;
}

float peakOf(const std::vector<float>& s, size_t from = 0, size_t to = SIZE_MAX) {
  float p = 0.0f;
  for (size_t i = from; i < s.size() && i < to; ++i) p = std::fmax(p, std::fabs(s[i]));
  return p;
}

TEST(Limiter, QuietSoundLeavesAsItCame) {
  const std::vector<float> in = sine(0.9f, 440.0f, 20000);
  const std::vector<float> out = limited(in);
  ASSERT_EQ(out.size(), in.size());
  for (size_t i = 0; i < in.size(); ++i) ASSERT_EQ(out[i], in[i]) << "sample " << i;
}

TEST(Limiter, NothingLeavesAboveTheCeiling) {
  struct Case {
    const char* what;
    std::vector<float> in;
  };
  std::vector<float> spike(4000, 0.1f);
  spike[2000] = 12.0f;
  std::vector<float> step(8000, 0.3f);
  for (size_t i = 4000; i < step.size(); ++i) step[i] = 3.0f;
  std::vector<float> square(8000);
  for (size_t i = 0; i < square.size(); ++i) square[i] = (i / 50) % 2 ? 4.0f : -4.0f;
  const Case cases[] = {
      {"a loud sine", sine(2.5f, 220.0f, 20000)},
      {"one sample far over", spike},
      {"a sudden jump", step},
      {"a loud square", square},
      {"a sine just over", sine(0.95f, 1000.0f, 20000)},
  };
  for (const Case& c : cases) {
    const std::vector<float> out = limited(c.in);
    EXPECT_LE(peakOf(out), LimiterCeiling * 1.0001f) << c.what;
    EXPECT_GT(peakOf(out), LimiterCeiling * 0.9f) << c.what << " is squeezed far under the ceiling";
  }
}

// The gain is down before the peak arrives, so the first loud samples are not
// cut off sharply: the gain falls over the look-ahead, not in one sample.
TEST(Limiter, TheGainFallsBeforeThePeakAndNotAtOnce) {
  std::vector<float> in(4000, 0.5f);
  for (size_t i = 2000; i < in.size(); ++i) in[i] = 2.0f;
  const std::vector<float> out = limited(in);
  EXPECT_LT(out[1999], 0.5f * 0.75f) << "the gain is already down before the jump";
  EXPECT_GT(out[2000 - LimiterLookahead + 1], 0.5f * 0.9f) << "the gain fell in one step";
  for (size_t i = 2000 - LimiterLookahead; i + 1 < 2000; ++i) {
    EXPECT_LE(out[i + 1], out[i] + 1e-6f) << "the gain rises again on the way down, sample " << i;
  }
}

// After a burst the gain comes back slowly (no pumping on every beat of the
// music) but fully.
TEST(Limiter, TheGainComesBackSlowlyButWhole) {
  std::vector<float> in = sine(3.0f, 200.0f, 4410);
  const std::vector<float> quiet = sine(0.5f, 200.0f, 44100);
  in.insert(in.end(), quiet.begin(), quiet.end());
  const std::vector<float> out = limited(in);
  const float soonAfter = peakOf(out, 4410 + 441, 4410 + 882);    // 10 to 20 ms after
  const float longAfter = peakOf(out, 4410 + 35280, 4410 + 44100);  // 0.8 to 1 s after
  EXPECT_LT(soonAfter, 0.5f * 0.6f);
  EXPECT_NEAR(longAfter, 0.5f, 0.5f * 0.02f);
}

// ---- the mix -------------------------------------------------------------------------

struct Fixture {
  std::unique_ptr<SoundMix> mix = std::make_unique<SoundMix>();
  std::vector<int16_t> clip;
  Fixture() {
    resetSoundMix(*mix, 2);
    mix->effectsGain = 1.0f;
    mix->musicGain = 1.0f;
    for (int i = 0; i < 4000; ++i) {
      const int16_t v = int16_t(6000.0f * std::sin(TwoPi * float(i) / 100.0f));
      clip.push_back(v);
      clip.push_back(v);
    }
  }
  std::vector<int16_t> render(int frames) {
    std::vector<int16_t> out(size_t(frames) * 2, 0);
    mixInto(*mix, out.data(), int(out.size()));
    return out;
  }
};

int peakOf(const std::vector<int16_t>& s) {
  int p = 0;
  for (int16_t v : s) p = std::max(p, std::abs(int(v)));
  return p;
}

TEST(SoundMix, EightStartsInOneShownFrameAreOnePlayALittleLouder) {
  Fixture once, eight;
  const int h1 = addMixSound(*once.mix, {once.clip.data(), int(once.clip.size())}, 3);
  const int h8 = addMixSound(*eight.mix, {eight.clip.data(), int(eight.clip.size())}, 3);
  startMixSound(*once.mix, h1, false);
  for (int i = 0; i < 8; ++i) startMixSound(*eight.mix, h8, false);
  EXPECT_EQ(mixSoundPlays(*eight.mix, h8), 1);
  const double louder = 20.0 * std::log10(double(peakOf(eight.render(2000))) / peakOf(once.render(2000)));
  EXPECT_GT(louder, 1.5);
  EXPECT_LT(louder, 3.2);
}

TEST(SoundMix, EachShownFrameStartsANewPlayUpToItsBuffers) {
  Fixture f;
  const int h = addMixSound(*f.mix, {f.clip.data(), int(f.clip.size())}, 3);
  const int plays[] = {1, 2, 3, 3, 3};  // the fourth and fifth restart the oldest
  for (int frame = 0; frame < 5; ++frame) {
    startMixSound(*f.mix, h, false);
    startMixSound(*f.mix, h, false);
    EXPECT_EQ(mixSoundPlays(*f.mix, h), plays[frame]) << "frame " << frame;
    f.render(735);
    endMixFrame(*f.mix);
  }
  stopMixSound(*f.mix, h);
  EXPECT_EQ(mixSoundPlays(*f.mix, h), 0);
  f.render(LimiterLookahead);  // what was already on its way out
  EXPECT_EQ(peakOf(f.render(600)), 0);
}

TEST(SoundMix, APlayEndsWithItsClipAndALoopGoesOn) {
  Fixture f;
  const int once = addMixSound(*f.mix, {f.clip.data(), int(f.clip.size())}, 1);
  const int loop = addMixSound(*f.mix, {f.clip.data(), int(f.clip.size())}, 1);
  startMixSound(*f.mix, once, false);
  startMixSound(*f.mix, loop, true);
  f.render(4000 + 100);
  EXPECT_EQ(mixSoundPlays(*f.mix, once), 0);
  EXPECT_EQ(mixSoundPlays(*f.mix, loop), 1);
  // the loop alone, seamless: the same peak as the clip itself
  EXPECT_EQ(peakOf(f.render(4000)), peakOf(f.clip));
}

TEST(SoundMix, TheMusicPassesAtItsGainAndTheLevelsAreEvenSteps) {
  Fixture f;
  f.mix->musicGain = 0.5f;
  std::vector<int16_t> music(2000, 8000);
  mixInto(*f.mix, music.data(), int(music.size()));
  // the limiter's look-ahead delays everything by the same few frames
  EXPECT_EQ(music[2 * LimiterLookahead], 4000);
  EXPECT_EQ(music[music.size() - 1], 4000);
  EXPECT_EQ(playerGain(0), 0.0f);
  EXPECT_EQ(playerGain(100), 1.0f);
  for (int p = 10; p < 100; p += 10) {
    const double step = 20.0 * std::log10(double(playerGain(p + 10)) / playerGain(p));
    EXPECT_GT(step, 0.5) << p;
    EXPECT_LT(step, 12.1) << p;
  }
}

// A tune played as a sound (the title's) is music to the player: the
// music's level and the mute rule it, the effects' level does not, and the
// battle's low music volume is not carried over to it.
TEST(SoundMix, ATuneFollowsTheMusicLevelAndAnEffectTheEffectsLevel) {
  struct Case {
    int music, effects;  // the player's levels
    bool tune;
    bool heard;
  };
  const Case cases[] = {
      {0, 100, true, false},  {100, 0, true, true},  {0, 0, true, false},
      {0, 100, false, true},  {100, 0, false, false}, {100, 100, true, true},
  };
  Fixture full;
  const int hf = addMixSound(*full.mix, {full.clip.data(), int(full.clip.size())}, 1);
  full.mix->effectsGain = mixEffectsGain(100);
  startMixSound(*full.mix, hf, true);
  const int fullPeak = peakOf(full.render(3000));
  for (const Case& c : cases) {
    Fixture f;
    const int h = addMixSound(*f.mix, {f.clip.data(), int(f.clip.size())}, 1);
    f.mix->musicGain = mixMusicGain(32, c.music);  // the battle's music volume, still set
    f.mix->effectsGain = mixEffectsGain(c.effects);
    f.mix->tuneGain = mixTuneGain(c.music);
    if (c.tune) startMixTune(*f.mix, h);
    else startMixSound(*f.mix, h, true);
    const int peak = peakOf(f.render(3000));
    const char* what = c.tune ? "tune" : "effect";
    if (c.heard) EXPECT_EQ(peak, fullPeak) << what << " at music " << c.music << " % effects " << c.effects << " %";
    else EXPECT_EQ(peak, 0) << what << " at music " << c.music << " % effects " << c.effects << " %";
  }
}

TEST(SoundMix, AnEmptyOrMissingSoundIsRefusedAndIgnored) {
  Fixture f;
  EXPECT_EQ(addMixSound(*f.mix, {nullptr, 100}, 1), -1);
  EXPECT_EQ(addMixSound(*f.mix, {f.clip.data(), 1}, 1), -1);  // less than one frame
  for (int bad : {0, -1, 1, 65}) {
    startMixSound(*f.mix, bad, false);
    stopMixSound(*f.mix, bad);
    EXPECT_EQ(mixSoundPlays(*f.mix, bad), 0);
  }
  EXPECT_EQ(peakOf(f.render(200)), 0);
}

// A mono clip is heard on both channels exactly as the same sound kept in
// stereo: played once to its end, and looped past its end, rendered in
// pieces that do not line up with the mix's own chunks or the clip.
TEST(SoundMix, AMonoClipSoundsExactlyAsItsStereoTwin) {
  struct Case {
    bool loop;
    int piece;  // frames a render
  };
  for (const Case c : {Case{false, 777}, Case{true, 777}, Case{true, 4000}, Case{false, 1}}) {
    Fixture stereo, mono;
    std::vector<int16_t> single;
    for (size_t i = 0; i < mono.clip.size(); i += 2) single.push_back(mono.clip[i]);
    const int hs = addMixSound(*stereo.mix, {stereo.clip.data(), int(stereo.clip.size())}, 2);
    const int hm = addMixSound(*mono.mix, {single.data(), int(single.size()), true}, 2);
    startMixSound(*stereo.mix, hs, c.loop);
    startMixSound(*mono.mix, hm, c.loop);
    for (int done = 0; done < 9000; done += c.piece) {
      ASSERT_EQ(mono.render(c.piece), stereo.render(c.piece)) << c.loop << " " << c.piece << " at " << done;
    }
    EXPECT_EQ(mixSoundPlays(*mono.mix, hm), c.loop ? 1 : 0);
  }
}

}  // namespace
