// What a networked game carries from one match to the next: each match's
// recording beside the first, and whether a feed has more to play.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "core/net_view.h"
#include "net/net_rematch.h"
#include "platform/headless.h"
#include "scenes/net_screens.h"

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


// The host's choices under a joined machine's waiting page fit the screen
// whole, however long the words of the choices are.
TEST(Rematch, TheWaitingPagesLineOfChoicesFitsTheScreen) {
  headlessReset(1, GAME_DIR);
  LobbyPacket lobby;
  lobby.setup.mode = 2;  // FULL-POWER BATTLE, the longest
  lobby.setup.goal = 10;
  lobby.setup.seconds = 180;
  lobby.inputDelay = 4;
  char line[112];
  lobbyChoicesLine(lobby, line, sizeof line);
  headless.log.clear();
  drawCentredLine(line, 400);
  const std::vector<Recorded> text = headlessCalls(Call::Text);
  ASSERT_EQ(text.size(), 1u);
  EXPECT_EQ(text[0].text, line);
  EXPECT_GE(text[0].a[0], 0);
  EXPECT_LE(text[0].a[0] + NetNameLetterW * (int)text[0].text.size(), ScreenWidth) << line;
  const int left = text[0].a[0], right = ScreenWidth - (left + NetNameLetterW * (int)text[0].text.size());
  EXPECT_LE(std::abs(left - right), NetNameLetterW) << "centred";
}

}  // namespace
