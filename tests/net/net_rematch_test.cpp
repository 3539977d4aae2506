// What a networked game carries from one match to the next: each match's
// recording beside the first, and whether a feed has more to play.
#include <gtest/gtest.h>

#include "net/net_rematch.h"

namespace {

TEST(Rematch, EachMatchAfterTheFirstIsRecordedBesideIt) {
  const struct {
    const char* path;
    int match;
    const char* recorded;
  } cases[] = {
      {"m0.replay", 1, "m0.replay"},
      {"m0.replay", 2, "m0-2.replay"},
      {"/tmp/run.1/m0.replay", 12, "/tmp/run.1/m0-12.replay"},
      {"/tmp/run.1/match", 3, "/tmp/run.1/match-3"},  // the folder's dot is no extension
      {"/tmp/.replay", 2, "/tmp/.replay-2"},          // nor is a hidden file's own
      {"a.b.replay", 2, "a.b-2.replay"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(matchRecordingPath(c.path, c.match), c.recorded) << c.path << " match " << c.match;
  }
}

TEST(Rematch, AFeedPlaysOnWhileItStillPressesAKey) {
  ReplayTape feed;
  InputFrame key;
  key.keys[0] = 1u << 5;
  feed.runs = {{10, key, 0}, {20, InputFrame{}, 0}, {5, key, 0}, {300, InputFrame{}, 0}};
  const struct {
    int from;
    bool more;
  } cases[] = {{0, true}, {9, true}, {10, true}, {34, true}, {35, false}, {200, false}, {10000, false}};
  for (const auto& c : cases) EXPECT_EQ(feedPressesFrom(feed, c.from), c.more) << "from " << c.from;
  EXPECT_FALSE(feedPressesFrom(ReplayTape{}, 0));
}

}  // namespace
