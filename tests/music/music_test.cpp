// The battle music's shuffled cycle.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/match.h"
#include "music/music.h"
#include "platform/headless.h"

namespace {

class Music : public ::testing::Test {
 protected:
  void SetUp() override {
    // The number is the seed, so each test starts from the same sequence of draws.
    headlessReset(99);
    resetMatch();
    resetShow();
  }

  // Lets every track end at once and returns the order in which tracks started.
  static std::vector<int> playTracks(int count) {
    std::vector<int> order;
    while (static_cast<int>(order.size()) < count) {
      // Emptied on each round, or tracks started earlier would be added to the order again.
      headless.log.clear();
      // Pretends that the track has ended. updateMusic starts a new one only when no music is
      // playing, so the loop moves on by one track per round.
      headless.musicOn = false;
      updateMusic();
      for (const Recorded& r : headlessCalls(Call::PlayMusic)) order.push_back(trackIndex(r.text));
    }
    return order;
  }

  static int trackIndex(const std::string& path) {
    for (int t = 0; t < 8; ++t) {
      if (path == musicTracks[t]) return t;
    }
    // A path outside the table gives -1, which the callers would see as a wrong track.
    return -1;
  }
};

TEST_F(Music, FirstCallStartsOneTrackAndLaterCallsWaitForItsEnd) {
  updateMusic();
  ASSERT_EQ(headlessCalls(Call::PlayMusic).size(), 1u);
  EXPECT_GE(trackIndex(headlessCalls(Call::PlayMusic)[0].text), 0);
  for (int i = 0; i < 20; ++i) updateMusic();
  EXPECT_EQ(headlessCalls(Call::PlayMusic).size(), 1u);
  auto volumes = headlessCalls(Call::MusicVolume);
  // 21 is the first call plus the twenty of the loop.
  ASSERT_EQ(volumes.size(), 21u) << "the volume is set on every call, also while a track plays";
  for (const Recorded& v : volumes) EXPECT_EQ(v.a[0], 32);
}

TEST_F(Music, TrackFilesFollowTheTable) {
  EXPECT_STREQ(musicTracks[0], "BGM\\030_Yaiba.mp3");
  EXPECT_STREQ(musicTracks[4], "BGM\\119_Samurai.mp3");
  EXPECT_STREQ(musicTracks[7], "BGM\\127_Kojo.mp3");
}

TEST_F(Music, FirstEightTracksAreAllDifferent) {
  std::vector<int> order = playTracks(8);
  EXPECT_EQ(std::set<int>(order.begin(), order.end()).size(), 8u);
}

TEST_F(Music, LaterCyclesPlaySevenNewTracksAndNeverRepeatOne) {
  // 218 tracks: a first cycle of eight, then thirty cycles of seven.
  std::vector<int> order = playTracks(8 + 7 * 30);
  // Compares every pair of neighbours, including those where one cycle ends and the next begins.
  for (size_t i = 1; i < order.size(); ++i) ASSERT_NE(order[i], order[i - 1]) << i;
  // Each later cycle skips the track that closed the one before it.
  for (size_t start = 8; start + 7 <= order.size(); start += 7) {
    std::set<int> cycle(order.begin() + static_cast<long>(start),
                        order.begin() + static_cast<long>(start + 7));
    EXPECT_EQ(cycle.size(), 7u) << start;
    // For start = 8 this is order[7], the track that closed the first cycle.
    EXPECT_EQ(cycle.count(order[start - 1]), 0u) << start;
  }
}

TEST_F(Music, FirstTrackIsDrawnFromAllEight) {
  std::set<int> firsts;
  // With equal chances, the odds that 200 draws miss one of eight tracks are far below one in a
  // million.
  for (uint32_t seed = 1; seed <= 200; ++seed) {
    headlessReset(seed);
    // Forgets the played marks of the round before, which would otherwise narrow the choice.
    music = MusicState{};
    updateMusic();
    firsts.insert(trackIndex(headlessCalls(Call::PlayMusic)[0].text));
  }
  EXPECT_EQ(firsts.size(), 8u);
}

TEST_F(Music, TheLastUnplayedTrackClosesTheCycle) {
  // Marks all tracks but number 5 as played, so the draw has one possible result whatever the
  // seed.
  for (int t = 0; t < 8; ++t) music.played[t] = t != 5;
  updateMusic();
  auto started = headlessCalls(Call::PlayMusic);
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started[0].text, musicTracks[5]);
  // Starting the last track clears the other marks and keeps its own. That is why the next cycle
  // has seven tracks and can't open with this one.
  for (int t = 0; t < 8; ++t) EXPECT_EQ(music.played[t], t == 5 ? 1 : 0) << t;
}

}  // namespace
