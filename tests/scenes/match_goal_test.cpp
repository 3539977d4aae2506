// A match with a goal: it ends with the round that gives a fighter its last
// win, the results count who finished whom, and the results screen leads to
// a rematch or back to the menu.
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "bombs/bombs.h"
#include "core/directions.h"
#include "items/items.h"
#include "scene_fixture.h"

namespace {

class MatchGoal : public SceneTest {
 protected:
  // Starts a match as the options page does, with these sources, and runs
  // its countdown.
  static void startMatch(int mode, std::initializer_list<int> sources, int goal, int seconds = 180) {
    int slot = 0;
    for (int source : sources) menuControls[slot++] = source;
    menuMode = mode;
    menuGoal = goal;
    menuSeconds = seconds;
    menuFallingBombs = 0;
    startChosenMatch();
  }

  static void untilPlay() {
    framesUntil([] { return phase == PhasePlay; }, 400);
    ASSERT_EQ(phase, PhasePlay);
  }

  static int mostWins() {
    int most = 0;
    for (int slot = 0; slot < 4; ++slot) {
      if (Player* p = playerAt(slot)) most = p->wins > most ? p->wins : most;
    }
    return most;
  }

  static void press(int key) {
    headless.keys[key] = true;
    runFrame();
    headless.keys[key] = false;
    runFrame();
  }

  // A match whose fighter 1 has just reached a goal of three.
  static void atTheResults() {
    startMatch(1, {SourceKeys1, SourceKeys2, SourceAbsent, SourceAbsent}, 3);
    untilPlay();
    playerAt(0)->wins = 3;
    phase = PhaseResults;
    phaseTimer = 0;
  }
};

// Computer fighters play it out, fast-forwarded. After every round's result
// the match goes on while nobody has the goal's wins, and ends in the
// results screen with the round that gives them; an endless match plays on
// past any number of wins.
TEST_F(MatchGoal, EndsWithTheRoundThatGivesTheGoalsWinsInEveryMode) {
  const struct {
    int mode, goal, playUntilWins;
  } cases[] = {{0, 3, 3}, {1, 3, 3}, {2, 3, 3}, {1, GoalEndless, 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode) + " goal " + std::to_string(c.goal));
    headless.recording = false;  // tens of thousands of frames: no record of their draws
    startMatch(c.mode, {SourceComputer, SourceComputer, SourceAbsent, SourceAbsent}, c.goal, 90);
    headless.keys[Key::Space] = true;
    int rounds = 0, lastPhase = phase;
    bool ended = false;
    for (int frame = 0; frame < 200000 && !ended && mostWins() < c.playUntilWins + 1; ++frame) {
      runFrame();
      if (phase == lastPhase) continue;
      if (lastPhase == PhaseWinner || lastPhase == PhaseNoWinner) {
        ++rounds;
        const bool reached = c.goal != GoalEndless && mostWins() >= c.goal;
        ASSERT_EQ(phase, reached ? PhaseResults : PhaseRoundSetup) << "after round " << rounds;
        ended = phase == PhaseResults;
      }
      lastPhase = phase;
    }
    headless.keys[Key::Space] = false;
    if (c.goal == GoalEndless) {
      EXPECT_FALSE(ended);
      EXPECT_GT(mostWins(), c.playUntilWins);
      continue;
    }
    ASSERT_TRUE(ended);
    EXPECT_EQ(mostWins(), c.goal);
    EXPECT_EQ(roundNumber, rounds);
    // The results stay until someone chooses.
    frames(600);
    EXPECT_EQ(phase, PhaseResults);
    EXPECT_EQ(roundNumber, rounds);
  }
}

// A scripted standard match of three keyboard fighters, who stand still
// while bombs and a shot are put where they stand.
TEST_F(MatchGoal, TheResultsCountKillsDeathsByOwnBombsAndItems) {
  startMatch(1, {SourceKeys1, SourceKeys2, SourceKeys3, SourceAbsent}, 3);
  untilPlay();
  Player& a = *playerAt(0);
  Player& b = *playerAt(1);
  Player& c = *playerAt(2);
  spawnItem(a.x, a.y, ItemSpeedUp, false);
  runFrame();
  EXPECT_EQ(tally.itemsTaken[0], 1);
  // Round 1: fighter 1's bomb under fighter 3, fighter 2's own bomb under it.
  layBomb(c.x, c.y, BombKind::Plain, 3, 0, 300, 60);
  layBomb(b.x, b.y, BombKind::Plain, 3, 1, 300, 60);
  framesUntil([] { return roundNumber == 2; }, 600);
  ASSERT_EQ(roundNumber, 2);
  EXPECT_EQ(a.wins, 1);
  // Round 2: a bomb of nobody's under fighter 2, fighter 3's shot into
  // fighter 1 from six cells along its row (a shot passes the nearest cells).
  untilPlay();
  layBomb(b.x, b.y, BombKind::Plain, 3, NO_OWNER, 300, 60);
  fireShot(a.x + 6 * 32, a.y, 100, BombDirection::Left, 2);
  framesUntil([] { return roundNumber == 3; }, 600);
  ASSERT_EQ(roundNumber, 3);
  EXPECT_EQ(c.wins, 1);

  const int kills[4] = {1, 0, 1, 0}, ownBombs[4] = {0, 1, 0, 0}, items[4] = {1, 0, 0, 0};
  for (int slot = 0; slot < 4; ++slot) {
    EXPECT_EQ(tally.kills[slot], kills[slot]) << "slot " << slot;
    EXPECT_EQ(tally.ownBombDeaths[slot], ownBombs[slot]) << "slot " << slot;
    EXPECT_EQ(tally.itemsTaken[slot], items[slot]) << "slot " << slot;
  }
}

// A button still held from the last round does nothing; a fresh press of Z
// after the quiet second starts the same fighters again from the countdown
// of round 1, with the slots as they stood (fighter 2 was taken over by the
// computer) and every figure back to nothing.
TEST_F(MatchGoal, RematchKeepsTheFightersAndStartsFromNothing) {
  atTheResults();
  playerSetup.source[1] = SourceComputer;
  tally.kills[0] = 2;
  headless.keys[Key::Z] = true;
  frames(70);
  headless.keys[Key::Z] = false;
  runFrame();
  ASSERT_EQ(phase, PhaseResults) << "a held button chooses nothing";
  press(Key::Z);
  EXPECT_EQ(scene, SceneStandard);
  framesUntil([] { return phase == PhaseReady; }, 5);
  EXPECT_EQ(phase, PhaseReady);
  EXPECT_EQ(roundNumber, 1);
  EXPECT_EQ(playerSetup.source[1], SourceComputer);
  EXPECT_EQ(tally.goal, 3);
  for (int slot = 0; slot < 2; ++slot) {
    ASSERT_NE(playerAt(slot), nullptr);
    EXPECT_EQ(playerAt(slot)->wins, 0);
    EXPECT_EQ(tally.kills[slot], 0);
  }
}

// The picture: the winner's round picture enlarged, one line of figures per
// fighter, and drawing it changes neither record.
TEST_F(MatchGoal, TheResultsShowTheWinnerBigAndALinePerFighter) {
  atTheResults();
  playerAt(0)->wins = 1;
  playerAt(1)->wins = 3;
  tally.kills[1] = 4;
  frames(70);
  auto before = std::make_unique<Match>(match);
  auto shownBefore = std::make_unique<Show>(show);
  headless.log.clear();
  drawResults(match, show);
  EXPECT_EQ(std::memcmp(before.get(), &match, sizeof match), 0);
  EXPECT_EQ(std::memcmp(shownBefore.get(), &show, sizeof show), 0);
  int portraits = 0;
  for (const Recorded& r : headlessCalls(Call::Stretched)) {
    if (r.a[8] != images.windraw) continue;
    ++portraits;
    EXPECT_EQ(r.a[4], 128 * 1) << "the picture of fighter 2";
    EXPECT_GT(r.a[2] - r.a[0], 128) << "drawn larger than in a round";
  }
  EXPECT_EQ(portraits, 1);
  std::vector<std::string> lines;
  for (const Recorded& r : headlessCalls(Call::Text)) lines.push_back(r.text);
  ASSERT_EQ(lines.size(), 3u) << "the headings and two fighters";
  EXPECT_EQ(lines[2], "   3        4           0       0") << "wins, kills, own bombs, items";
}

TEST_F(MatchGoal, BackToMenuOpensTheMenuWithTheMatchsChoices) {
  atTheResults();
  frames(60);
  press(Key::Down);
  EXPECT_EQ(tally.choice, 1);
  press(Key::Z);
  EXPECT_EQ(scene, SceneMenu);
  EXPECT_EQ(playerAt(0), nullptr) << "the fighters have gone";
  frames(80);
  EXPECT_EQ(phase, MenuModePage);
}

}  // namespace
