// Recorded sessions from program start, one per battle mode, and the rule
// that a match never depends on the sound device.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/match_state.h"
#include "fighters/controls.h"
#include "platform/compositor.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "app/session.h"

namespace {

std::vector<Hold> join(std::vector<Hold> a, const std::vector<Hold>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

const std::vector<Hold> skipLogos = {
    {100, 103, Key::Z},  // skip the first logo
    {230, 233, Key::Z},  // and the second
};

// Pause, choose the way back to the title and confirm, from `frame` on.
std::vector<Hold> leaveMatch(int frame) {
  return {{frame, frame + 2, Key::Enter}, {frame + 20, frame + 30, Key::Down},
          {frame + 40, frame + 42, Key::X}};
}

Session standardSession() {
  Session s;
  s.holds = join(join(skipLogos, titleToMatch(600, 1)),
                 {
                     {1200, 1260, Key::Down},   // player 1 walks down the left edge
                     {1260, 1330, Key::Right},  // blocked or sliding along its row
                     {1330, 1380, Key::Up},
                 });
  s.holds = join(s.holds, leaveMatch(1500));
  s.lastFrame = 1700;
  return s;
}

Session fullPowerSession() {
  Session s;
  s.holds = join(join(skipLogos, titleToMatch(600, 2)),
                 {
                     {1230, 1300, Key::Right},  // along the top corridor of the open stage
                     {1300, 1360, Key::Down},
                     {1360, 1400, Key::Left},
                     {1400, 1402, Key::Z},      // the bomb button
                 });
  s.holds = join(s.holds, leaveMatch(1600));
  s.lastFrame = 1800;
  return s;
}

// Four fighters on the keyboard and a joypad on a stage built from seed 3.
// Player 1 bombs its corner open, hides round the bend and takes the range
// item its blast let out. Players 2 and 3 stay on their bombs. Player 4
// hides, takes an item, then stays on its second bomb and gives the item
// back as loot. Player 1 wins the round.
Session bombsSession() {
  Session s;
  s.options.run.seeded = true;
  s.options.run.seed = 3;
  constexpr int Pad2 = 2;
  s.holds = join(join(skipLogos, titleToMatch(600, 1, {SourceKeys1, SourceKeys2, SourceKeys3, 4})),
                 {
                     // Everyone lays a bomb at once.
                     {1340, 1342, Key::Z}, {1340, 1342, Key::C}, {1340, 1342, Key::Slash},
                     {1340, 1342, PadButton3, Pad2},
                     // Player 1: down two cells, right one, out of reach.
                     {1345, 1409, Key::Down}, {1410, 1442, Key::Right},
                     // Player 4: up two cells, left one.
                     {1345, 1409, PadUp, Pad2}, {1410, 1442, PadLeft, Pad2},
                     // After the blasts player 1 walks back and along the top row.
                     {1540, 1572, Key::Left}, {1572, 1636, Key::Up}, {1636, 1700, Key::Right},
                     // Player 4 walks back and takes the item two cells left of its corner.
                     {1540, 1572, PadRight, Pad2}, {1572, 1636, PadDown, Pad2},
                     {1636, 1700, PadLeft, Pad2},
                     {1710, 1712, PadButton3, Pad2},
                 });
  s.holds = join(s.holds, leaveMatch(2150));
  s.lastFrame = 2300;
  return s;
}

// A full-power match of two keyboard fighters on seed 5. Player 1 lays a
// bomb, lifts it, turns left and throws it off the left edge so that it
// comes in from the right; lays and kicks one down its column; lays one and
// punches it three cells along its row; each time it steps out of the lines
// the blasts will run along. Player 2 dodges the thrown bomb. Both live.
Session actionsSession() {
  Session s;
  s.options.run.seeded = true;
  s.options.run.seed = 5;
  s.holds = join(join(skipLogos, titleToMatch(600, 2, {SourceKeys1, SourceKeys2, SourceAbsent,
                                                       SourceAbsent})),
                 {
                     // Lay, lift (A held), face left, let go: the throw.
                     {1270, 1272, Key::Z}, {1280, 1300, Key::Z}, {1285, 1287, Key::Left},
                     {1300, 1316, Key::S}, {1305, 1321, Key::Down},
                     // Lay, step back up, then walk down into it: the kick.
                     {1330, 1332, Key::Z}, {1335, 1343, Key::Up}, {1360, 1364, Key::Down},
                     {1376, 1384, Key::Down}, {1385, 1401, Key::Right},
                     // Lay, step back, face it, B: the punch.
                     {1405, 1407, Key::Z}, {1410, 1418, Key::Left}, {1420, 1421, Key::Right},
                     {1425, 1427, Key::X},
                     // Out of the punched bomb's row once the others have gone off.
                     {1520, 1528, Key::Left}, {1530, 1546, Key::Up}, {1520, 1536, Key::W},
                 });
  s.holds = join(s.holds, leaveMatch(1720));
  s.lastFrame = 1900;
  return s;
}

// An event match of four computer fighters on seed 11, fast-forwarded with
// Space over several rounds: hit points, damage numbers, item drops and
// stage events; then back to the title through the pause menu.
Session eventSession() {
  Session s;
  s.options.run.seeded = true;
  s.options.run.seed = 11;
  s.holds = join(join(skipLogos, titleToMatch(600, 0, {SourceComputer, SourceComputer,
                                                       SourceComputer, SourceComputer})),
                 {{1100, 4700, Key::Space}});
  s.holds = join(s.holds, leaveMatch(4750));
  s.lastFrame = 4900;
  return s;
}

void play(const char* golden, const Session& session) {
  headlessReset(1, GAME_DIR);
  resetMatch();
  const std::vector<SessionLine> lines = playSession(session);
  ASSERT_EQ(lines.size(), (size_t)(session.lastFrame / SessionLineEvery + 1));
  compareWithGolden(golden, lines);
}

TEST(Replay, StandardSessionMatchesTheRecording) {
  play("standard_session", standardSession());
}

TEST(Replay, BombsSessionMatchesTheRecording) {
  play("bombs_session", bombsSession());
}

TEST(Replay, ActionsSessionMatchesTheRecording) {
  play("actions_session", actionsSession());
}

TEST(Replay, EventSessionMatchesTheRecording) {
  play("event_session", eventSession());
}

TEST(Replay, FullPowerSessionMatchesTheRecording) {
  play("full_power_session", fullPowerSession());
}

// Without a sound device the music never reports playing and the music
// code draws a track number in nearly every frame; none of that may reach
// the match. The same seed gives the same stage and the same round.
TEST(Replay, TheMatchDoesNotDependOnTheSoundDevice) {
  Session session = standardSession();
  session.options.run.seeded = true;
  session.options.run.seed = 4242;
  std::vector<std::vector<SessionLine>> runs;
  for (bool device : {true, false}) {
    headlessReset(7, GAME_DIR);
    headless.audioDevice = device;
    resetMatch();
    runs.push_back(playSession(session));
  }
  ASSERT_EQ(runs[0].size(), runs[1].size());
  bool sawBattle = false;
  for (size_t i = 0; i < runs[0].size(); ++i) {
    EXPECT_EQ(runs[0][i].state, runs[1][i].state) << "line " << i + 1;
    sawBattle = sawBattle || runs[0][i].state.find("scene 2 phase 2") != std::string::npos;
  }
  EXPECT_TRUE(sawBattle);
}

// The picture at the top of every frame (the one the frame before left), folded.
std::vector<uint64_t> pictureDigests(Session session, bool layers) {
  std::vector<uint64_t> digests;
  session.everyFrame = [&](int) {
    settleBack();
    // Four running folds over pairs of pixels, so that they go side by side.
    uint64_t h[4] = {1, 2, 3, 4};
    const uint32_t* p = compositor.back;
    for (int i = 0; i < ScreenWidthPx * ScreenHeightPx; i += 8) {
      for (int lane = 0; lane < 4; ++lane) {
        const uint64_t pair = (uint64_t)p[i + 2 * lane] << 32 | p[i + 2 * lane + 1];
        h[lane] = (h[lane] ^ pair) * 0x100000001B3ull;
      }
    }
    digests.push_back(h[0] ^ (h[1] << 1) ^ (h[2] << 2) ^ (h[3] << 3));
  };
  headlessReset(1, GAME_DIR);
  headless.recording = false;
  useLayers(layers);
  resetMatch();
  playSession(session);
  return digests;
}

// The arena's floor and the side panel are kept as layers; every picture
// must be what the draws made one by one leave, through the shake,
// explosions reaching over the panel, the hit point gauges drawn over the
// fighters and fast-forwarded frames.
TEST(Replay, LayersLeaveEveryPictureAsDrawnOneByOne) {
  for (const Session& session : {eventSession(), standardSession()}) {
    const std::vector<uint64_t> layered = pictureDigests(session, true);
    const std::vector<uint64_t> direct = pictureDigests(session, false);
    ASSERT_EQ(layered.size(), direct.size());
    for (size_t i = 0; i < layered.size(); ++i) {
      ASSERT_EQ(layered[i], direct[i]) << "frame " << i << " of " << session.lastFrame;
    }
  }
}

// A different seed builds a different stage.
TEST(Replay, TheSeedChoosesTheStage) {
  std::vector<std::string> stages;
  for (int seed : {1, 2}) {
    Session session = standardSession();
    session.lastFrame = 1250;
    session.options.run.seeded = true;
    session.options.run.seed = seed;
    headlessReset(7, GAME_DIR);
    resetMatch();
    stages.push_back(playSession(session).back().state);
  }
  EXPECT_NE(stages[0], stages[1]);
}

}  // namespace
