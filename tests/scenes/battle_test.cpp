// The battle scene's round machine: judging, the result display, the clock,
// fast-forward and the pause menu.
#include <cstdio>
#include <initializer_list>

#include "arena/geometry.h"
#include "arena/stage.h"
#include "core/net_view.h"
#include "core/screen_words.h"
#include "music/music.h"
#include "scene_fixture.h"
#include "scenes/net_screens.h"
#include "scenes/scenes.h"

namespace {

// Sets up a round in memory, runs the battle scene one call at a time and checks the round's
// globals, the effects alive and the calls that the headless platform recorded. The tests here
// start with match(), which fills the fighter slots and puts the round straight into play; a test
// then overrides a phase, a fighter or a key and calls runBattleScene() once a frame. Phase 1 is
// the countdown, 2 play, 3 judging, 4 a win and 5 a draw. This state is shared, so a test clears
// the log just before the frames whose drawing it inspects, and several looped tests delete their
// fighters between cases.
class Battle : public SceneTest {
 protected:
  // A standard match in play with the given control sources (8 = no fighter).
  void match(std::initializer_list<int> sourceList, float secondsLeft = 100.0f) {
    // Entering comes first, so that the clock, phase and layout set below stand whatever entering
    // leaves in them.
    enterScene(2);
    int slot = 0;
    for (int source : sourceList) {
      playerSetup.source[slot] = source;
      // An absent source creates no fighter but still uses up its slot: {0, 7, 8, 7} fills slots
      // 0, 1 and 3, and the last fighter is reached as playerAt(3), not playerAt(2).
      if (source != SourceAbsent) placeAtStartCorner(*createFighter(images.zindrop_siro, slot));
      ++slot;
    }
    pictures.stageTiles = images.stagepanel;
    loadStageLayout(openLayout);
    matchSeconds = 180;
    timeLeft = secondsLeft;
    phase = 2;
    phaseTimer = 0;
  }

  // Leaves the dead flag alone, so the next step has to notice the fall itself. markDead() sets
  // the flag directly, as for a fighter that fell earlier in the round.
  static void knockOut(int slot) { playerAt(slot)->hp = 0; }
  static void markDead(int slot) { playerAt(slot)->dead = 1; }

  static int texts() { return static_cast<int>(headlessCalls(Call::Text).size()); }

  // The portrait kinds follow one another by slot, so the winner's slot picks the kind. The draw
  // effect must be absent too, or a mixture of both displays would pass.
  static bool resultDisplayFor(int slot) {
    bool banner = effectOfKind(EffectWinner) && effectOfKind(EffectPortrait1 + slot);
    for (int kind = 21; kind <= 25; ++kind) banner = banner && effectOfKind(kind);
    return banner && !effectOfKind(EffectDrawGame);
  }

  static bool drawDisplay() {
    bool shown = !effectOfKind(EffectWinner);
    for (int kind = 16; kind <= 20; ++kind) shown = shown && effectOfKind(kind);
    return shown;
  }
};

// Starts in phase 3 to test the judging alone, from the dead flags. Just one survivor gives phase
// 4 and a win; nobody left or two still standing both give phase 5. A winner of -1 matches no
// slot, so no fighter may have a win.
TEST_F(Battle, JudgeCountsTheWinOfTheOnlySurvivor) {
  const struct {
    bool dead[4];
    int phaseAfter, winner;
  } cases[] = {
      {{true, true, false, true}, 4, 2},
      {{false, true, true, true}, 4, 0},
      {{true, true, true, true}, 5, -1},
      {{false, true, false, true}, 5, -1},
  };
  for (const auto& c : cases) {
    match({0, 7, 7, 7});
    for (int slot = 0; slot < 4; ++slot) playerAt(slot)->dead = c.dead[slot] ? 1 : 0;
    phase = 3;
    runBattleScene();
    EXPECT_EQ(phase, c.phaseAfter);
    // The count must be exactly 1, not one more than before, so each case relies on match()
    // handing out fighters without wins.
    for (int slot = 0; slot < 4; ++slot) EXPECT_EQ(playerAt(slot)->wins, slot == c.winner ? 1 : 0);
  }
}

// Slot 1 is already out, so the fall of slot 3 leaves only slot 0. The fall is noticed in one
// frame and judged in the next, and the display appears in the second frame after that.
TEST_F(Battle, LastFallShowsTheWinnerInTheSecondResultFrame) {
  match({0, 7, 8, 7});
  markDead(1);
  knockOut(3);
  runBattleScene();
  EXPECT_EQ(phase, 3);
  EXPECT_EQ(phaseTimer, 0);
  runBattleScene();
  ASSERT_EQ(phase, 4);
  EXPECT_EQ(playerAt(0)->wins, 1);
  runBattleScene();
  EXPECT_FALSE(effectOfKind(EffectWinner));
  runBattleScene();
  EXPECT_TRUE(resultDisplayFor(0));
  // Two frames of phase 4 have run, so these 177 make 179 and the phase still holds; the 180th
  // ends it.
  for (int i = 0; i < 177; ++i) runBattleScene();
  EXPECT_EQ(phase, 4);
  runBattleScene();
  EXPECT_EQ(phase, 0);
}

// The 0.01 seconds left are less than one step of 0.016, so the clock runs out in the very step
// that notices the fall. The clock stops at exactly zero and does not go negative.
TEST_F(Battle, TimeOutInTheStepOfTheLastFallCountsTheWinButShowsADraw) {
  match({7, 7, 8, 8}, 0.01f);
  knockOut(1);
  runBattleScene();
  EXPECT_EQ(phase, 3);
  EXPECT_EQ(timeLeft, 0.0f);
  runBattleScene();
  EXPECT_EQ(phase, 4);
  EXPECT_EQ(playerAt(0)->wins, 1);
  runBattleScene();
  runBattleScene();
  EXPECT_TRUE(drawDisplay());
}

// The first step leaves about 0.004 seconds, so play goes on; the second uses them up. The timer
// then stands at 1 where a last fall leaves 0, and the draw display is checked after a single
// frame of phase 5.
TEST_F(Battle, TimeOutWithSeveralAliveIsADrawShownAtOnce) {
  match({0, 1, 7, 8}, 0.02f);
  runBattleScene();
  EXPECT_EQ(phase, 2);
  runBattleScene();
  EXPECT_EQ(phase, 3);
  EXPECT_EQ(phaseTimer, 1);
  runBattleScene();
  EXPECT_EQ(phase, 5);
  runBattleScene();
  EXPECT_TRUE(drawDisplay());
  for (int slot = 0; slot < 3; ++slot) EXPECT_EQ(playerAt(slot)->wins, 0);
}

TEST_F(Battle, BothLastFightersFallingTogetherIsADraw) {
  match({0, 7, 8, 8});
  knockOut(0);
  knockOut(1);
  runBattleScene();
  runBattleScene();
  EXPECT_EQ(phase, 5);
  runBattleScene();
  runBattleScene();
  EXPECT_TRUE(drawDisplay());
}

// The last case has two humans, sources 4 and 2: with slot 0 dead the other still lives, so the
// line stays hidden.
TEST_F(Battle, SkipTextShowsOnlyWithoutLivingHumans) {
  const struct {
    int sources[4];
    int deadSlot;
    bool shown;
  } cases[] = {
      {{7, 7, 8, 7}, -1, true},
      {{0, 7, 7, 8}, -1, false},
      {{0, 7, 7, 8}, 0, true},
      {{4, 7, 2, 7}, 0, false},
  };
  for (const auto& c : cases) {
    match({c.sources[0], c.sources[1], c.sources[2], c.sources[3]});
    if (c.deadSlot >= 0) markDead(c.deadSlot);
    headless.log.clear();
    runBattleScene();
    EXPECT_EQ(texts(), 0);
    // the line's strip, centred in the arena's top wall
    EXPECT_EQ(rectDrawn(SkipLineX, SkipLineY, 0, screenLineY(LineSkip), ScreenLineW, ScreenLineH, images.select),
              c.shown)
        << c.sources[0] << " dead " << c.deadSlot;
    // Equal margins left and right put the strip in the middle, and its lower edge must stay
    // within the first row of cells.
    EXPECT_EQ(SkipLineX * 2 + ScreenLineW, ArenaWidth);
    EXPECT_LE(SkipLineY + ScreenLineH, CellSize);
    deleteAllFighters();
  }
}

// Eight steps a frame take 8 * 0.016 seconds off the clock and add 8 to the phase timer: one
// ordinary frame and one fast frame make 9.
TEST_F(Battle, SpaceRunsEightStepsPerFrameForTheRestOfTheRound) {
  match({7, 7, 7, 7});
  runBattleScene();
  float expected = 100.0f - 0.016f;
  EXPECT_EQ(timeLeft, expected);
  headless.keys[Key::Space] = true;
  headless.log.clear();
  runBattleScene();
  // Subtracted one step at a time, as the clock does it: a single subtraction of 0.128 could round
  // differently and fail the exact comparison.
  for (int i = 0; i < 8; ++i) expected -= 0.016f;
  EXPECT_EQ(timeLeft, expected);
  EXPECT_EQ(phaseTimer, 9);
  EXPECT_EQ(texts(), 0);
  headless.keys[Key::Space] = false;
  runBattleScene();
  for (int i = 0; i < 8; ++i) expected -= 0.016f;
  EXPECT_EQ(timeLeft, expected) << "fast-forward stays chosen once Space is let go";
  EXPECT_EQ(skipState, -1);
}

TEST_F(Battle, SpaceDoesNothingWhileAHumanIsAlive) {
  match({1, 7, 7, 7});
  headless.keys[Key::Space] = true;
  runBattleScene();
  EXPECT_EQ(timeLeft, 100.0f - 0.016f);
  EXPECT_EQ(skipState, 1);
}

// Fast-forward is already chosen, so the frame could run eight steps. The first one ends the
// round, and the clock shows that the other seven did not run.
TEST_F(Battle, TheRoundEndsMidFrameWithoutFurtherSteps) {
  match({7, 7, 7, 7});
  skipState = -1;
  knockOut(1);
  knockOut(2);
  knockOut(3);
  runBattleScene();
  EXPECT_EQ(phase, 3);
  EXPECT_EQ(phaseTimer, 0);
  EXPECT_EQ(timeLeft, 100.0f - 0.016f);
}

// One frame here and 148 in the loop make 149, still in the countdown; the 150th starts play.
// Right is held throughout, yet the fighter stays at its start x of 32, and the clock has not
// moved.
TEST_F(Battle, ReadyPhaseCountsDownWhileNobodyMoves) {
  match({0, 7, 8, 8});
  phase = 1;
  headless.keys[Key::Right] = true;
  runBattleScene();
  for (int kind = 4; kind <= 6; ++kind) EXPECT_TRUE(effectOfKind(kind)) << kind;
  for (int i = 1; i < 149; ++i) runBattleScene();
  EXPECT_EQ(phase, 1);
  EXPECT_EQ(playerAt(0)->x, 32);
  EXPECT_EQ(plays(sounds.start123), 3);
  EXPECT_EQ(plays(sounds.start), 1);
  runBattleScene();
  EXPECT_EQ(phase, 2);
  EXPECT_EQ(phaseTimer, 0);
  EXPECT_FLOAT_EQ(timeLeft, 100.0f);
}

TEST_F(Battle, PauseFreezesTheMatchAndContinueResumesIt) {
  match({0, 7, 7, 7});
  headless.keys[Key::Enter] = true;
  runBattleScene();
  headless.keys[Key::Enter] = false;
  EXPECT_EQ(pauseState, 1);
  const float frozen = timeLeft;
  for (int i = 0; i < 10; ++i) runBattleScene();
  EXPECT_EQ(timeLeft, frozen);
  // Holding down picks the return choice and is heard once.
  headless.log.clear();
  headless.pads[1] = PadDown;
  for (int i = 0; i < 5; ++i) runBattleScene();
  EXPECT_EQ(pauseState, 2);
  EXPECT_EQ(plays(sounds.ok), 1);
  headless.pads[1] = PadUp;
  runBattleScene();
  EXPECT_EQ(pauseState, 1);
  EXPECT_EQ(plays(sounds.ok), 2);
  headless.pads[1] = PadButton2;
  runBattleScene();
  EXPECT_EQ(pauseState, 0);
  // Ten idle frames, five with down held, one with up and one with the button make 17; the frame
  // that opened the menu is not counted.
  EXPECT_EQ(pauseFrames, 17);
  EXPECT_EQ(plays(sounds.ok), 2) << "continuing is silent";
  headless.pads[1] = 0;
  runBattleScene();
  EXPECT_LT(timeLeft, frozen);
}

// Z confirms "continue" and also lays player 1's bombs: held from the pause
// menu into play it lays nothing until it is pressed again.
TEST_F(Battle, AButtonHeldFromThePauseMenuActsOnlyWhenPressedAgain) {
  match({0, 7, 7, 7});
  headless.keys[Key::Enter] = true;
  runBattleScene();
  headless.keys[Key::Enter] = false;
  runBattleScene();
  ASSERT_EQ(pauseState, 1);
  headless.keys[Key::Z] = true;
  runBattleScene();
  ASSERT_EQ(pauseState, 0);
  for (int i = 0; i < 5; ++i) runBattleScene();
  EXPECT_EQ(playerAt(0)->bombsOut, 0) << "the held Z laid a bomb";
  headless.keys[Key::Z] = false;
  // The release needs a frame of its own, or the scene would see Z as held without a break.
  runBattleScene();
  headless.keys[Key::Z] = true;
  runBattleScene();
  EXPECT_EQ(playerAt(0)->bombsOut, 1) << "a fresh press lays as ever";
}

// The brightness each pause choice is drawn with, and whether the menu's
// pointer stands just before it, in the frame just drawn.
struct ChoiceLook {
  int brightness[3] = {-1, -1, -1};  // by choice: 1 resume, 2 back to title
  bool pointer[3] = {};
};

ChoiceLook pauseChoicesDrawn() {
  ChoiceLook look;
  int bright = 255;
  bool sub = false;
  for (const Recorded& r : headless.log) {
    if (r.call == Call::Brightness) bright = r.a[0];
    if (r.call == Call::Blend) sub = r.a[0] == BlendSub;
    if (r.call != Call::Rect || r.a[6] != images.select) continue;
    const int choice = r.a[3] == 416 ? 1 : (r.a[3] == 448 ? 2 : 0);
    if (choice != 0) look.brightness[choice] = sub ? -2 : bright;
    const bool arrow = r.a[2] == 192 && r.a[3] == 0;
    if (arrow && r.a[0] == 224 - 36 && r.a[1] == 224) look.pointer[1] = true;
    if (arrow && r.a[0] == 176 - 36 && r.a[1] == 256) look.pointer[2] = true;
  }
  return look;
}

// The chosen pause choice is marked by the pointer and full brightness in
// every frame, the dim moments of a blink included; the other is dimmer.
TEST_F(Battle, PauseChoiceIsMarkedSteadily) {
  match({0, 7, 7, 7});
  for (int chosen : {1, 2}) {
    pauseState = chosen;
    for (int shown : {0, 7, 15, 23, 31, 47}) {
      pauseFrames = shown;
      headless.log.clear();
      runBattleScene();
      ASSERT_EQ(pauseState, chosen);
      const ChoiceLook look = pauseChoicesDrawn();
      const int other = 3 - chosen;
      EXPECT_EQ(look.brightness[chosen], 255) << "choice " << chosen << " frame " << shown;
      EXPECT_TRUE(look.pointer[chosen]) << "choice " << chosen << " frame " << shown;
      EXPECT_FALSE(look.pointer[other]) << "choice " << chosen << " frame " << shown;
      EXPECT_GE(look.brightness[other], 0) << "the other choice is drawn too";
      EXPECT_LT(look.brightness[other], 255) << "choice " << chosen << " frame " << shown;
    }
  }
}

TEST_F(Battle, LeavingEmptiesEverythingButKeepsTheMusicCycle) {
  match({0, 7, 7, 7});
  runBattleScene();
  ASSERT_TRUE(headless.musicOn);
  const MusicState before = music;
  // Gives the effect count something to empty on leaving.
  spawnEffect(100, 100, EffectPuff);
  pauseState = 2;
  headless.pads[1] = PadButton1;
  runBattleScene();
  EXPECT_EQ(pauseState, 3);
  headless.pads[1] = 0;
  // The scene holds for 64 frames after the choice is confirmed and changes on the 65th.
  for (int i = 0; i < 64; ++i) runBattleScene();
  EXPECT_EQ(scene, 2);
  runBattleScene();
  EXPECT_EQ(scene, 0);
  EXPECT_EQ(phase, 0);
  EXPECT_EQ(timeLeft, 0.0f);
  EXPECT_EQ(fighterCount(), 0);
  EXPECT_EQ(effectCount(), 0);
  EXPECT_FALSE(headless.musicOn);
  for (int t = 0; t < 8; ++t) EXPECT_EQ(music.played[t], before.played[t]);
}

TEST_F(Battle, StandardRoundSetUpRestartsTheFighters) {
  match({0, 7, 7, 8});
  roundNumber = 3;
  // Position, dead flag and blast range are spoiled on purpose to see them reset; the wins must
  // survive from round to round.
  Player& p = *playerAt(1);
  p.x = 200;
  p.dead = 1;
  p.wins = 2;
  p.blastRange = 9;
  setupStandardRound();
  EXPECT_EQ(roundNumber, 4);
  EXPECT_EQ(p.x, 480);
  EXPECT_EQ(p.y, 32);
  EXPECT_EQ(p.dead, 0);
  EXPECT_EQ(p.wins, 2);
  EXPECT_EQ(p.blastRange, 3);
  // Index 18, row 1 and column 1 of a grid 17 wide, must be bare floor. Elsewhere only the
  // presence of soft tiles is checked, not their number.
  EXPECT_EQ(stage.tiles[1 * 17 + 1], TileFloor);
  int soft = 0;
  for (int tile : stage.tiles) soft += tile == TileSoft;
  EXPECT_GT(soft, 0);
  // Run straight after the standard round, so the comparison of every cell also shows that the
  // soft tiles just laid are gone.
  setupFullPowerRound();
  EXPECT_EQ(roundNumber, 5);
  EXPECT_EQ(p.blastRange, 16);
  for (int i = 0; i < StageCells; ++i) ASSERT_EQ(stage.tiles[i], openLayout[i]);
}

// Whose fighter is whose: while the round counts down, "1P" to "4P" hang
// over the human fighters, none over the computer's, and they are gone once
// the round is under way.
TEST_F(Battle, MarkersShowOverHumanFightersDuringTheCountdownOnly) {
  const struct {
    int sources[4];
    bool marked[4];
  } cases[] = {
      {{0, 7, 7, 7}, {true, false, false, false}},
      {{7, 1, 8, 3}, {false, true, false, true}},
      {{7, 7, 7, 7}, {false, false, false, false}},
      {{0, 1, 2, 4}, {true, true, true, true}},
  };
  for (const auto& c : cases) {
    match({c.sources[0], c.sources[1], c.sources[2], c.sources[3]});
    phase = PhaseReady;
    phaseTimer = 0;
    // Long enough to cover the 150 frames of the countdown and some of play after it.
    for (int frame = 0; frame < 160; ++frame) {
      headless.log.clear();
      // Read before the frame runs, because the frame that ends the countdown changes the phase
      // but still shows the markers.
      const bool counting = phase == PhaseReady;
      runBattleScene();
      for (int slot = 0; slot < 4; ++slot) {
        const Player* p = playerAt(slot);
        const bool drawn = p != nullptr && rectDrawn(p->x + MarkerX, p->y + MarkerY, MarkerW * slot, MarkerTop,
                                                     MarkerW, MarkerH, images.select);
        ASSERT_EQ(drawn, counting && c.marked[slot]) << "slot " << slot << " frame " << frame;
      }
    }
    EXPECT_EQ(phase, PhasePlay);
    deleteAllFighters();
  }
}

// In a networked match each named machine's player name hangs over the
// markers of the fighters it steers while the round counts down; a machine
// without a name, the computer's fighters and a game on one machine show
// no name.
TEST_F(Battle, ANetworkedCountdownNamesWhoSteersEachFighter) {
  for (const bool networked : {true, false}) {
    SCOPED_TRACE(networked ? "networked" : "alone");
    netView = NetView{};
    netView.active = networked;
    const uint8_t owners[4] = {0, 1, 0, NetOwnerComputer};
    for (int s = 0; s < 4; ++s) netView.owners[s] = owners[s];
    std::snprintf(netView.names[0], sizeof netView.names[0], "Hostess");
    match({0, 1, 2, 7});
    phase = PhaseReady;
    phaseTimer = 0;
    headless.log.clear();
    runBattleScene();
    // Over the arena: the side panel names its blocks' players too.
    std::vector<Recorded> text = headlessCalls(Call::Text);
    std::erase_if(text, [](const Recorded& r) { return r.a[0] >= ArenaWidth; });
    ASSERT_EQ(text.size(), networked ? 2u : 0u);
    for (size_t i = 0; i < text.size(); ++i) {
      const Player* p = playerAt(i == 0 ? 0 : 2);
      ASSERT_NE(p, nullptr);
      EXPECT_EQ(text[i].text, "Hostess");
      EXPECT_EQ(text[i].a[0], p->x + MarkerX + MarkerW / 2 - NetNameLetterW * 7 / 2);
      // Just over the marker, or under the fighter's feet in the top row,
      // where the screen's edge leaves no room over it: on screen either way.
      const int over = p->y + MarkerY - 16;
      EXPECT_EQ(text[i].a[1], over >= 0 ? over : p->y + 34);
      EXPECT_GE(text[i].a[1], 0) << "the name is on the screen";
    }
    deleteAllFighters();
  }
  netView = NetView{};
}

// A long name over a fighter by the arena's edge is moved in, whole, onto
// the arena rather than run off the screen or under the side panel.
TEST_F(Battle, ALongNameOverAFighterByTheEdgeStaysOnTheArena) {
  netView = NetView{};
  netView.active = true;
  for (int s = 0; s < 4; ++s) netView.owners[s] = (uint8_t)s;
  for (int s = 0; s < 4; ++s) std::snprintf(netView.names[s], sizeof netView.names[s], "Bartholomew%c", (char)('A' + s));
  match({0, 1, 2, 3});
  phase = PhaseReady;
  phaseTimer = 0;
  headless.log.clear();
  runBattleScene();
  std::vector<Recorded> text = headlessCalls(Call::Text);
  std::erase_if(text, [](const Recorded& r) { return r.a[0] >= ArenaWidth || r.text.rfind("Bartholomew", 0) != 0; });
  ASSERT_EQ(text.size(), 4u);
  for (const Recorded& r : text) {
    EXPECT_GE(r.a[0], 0) << r.text;
    EXPECT_LE(r.a[0] + NetNameLetterW * (int)r.text.size(), ArenaWidth) << r.text;
  }
  deleteAllFighters();
  netView = NetView{};
}

// The side panel darkens the block of a fighter out of the round, and only
// that block: the brightness goes down before it and back up after it.
TEST_F(Battle, PanelDimsTheBlockOfAFighterOutOfTheRound) {
  // The round with -1 has nobody out and must not touch the brightness. In the others three
  // fighters remain, so the round stays in play.
  for (int out = -1; out < 4; ++out) {
    match({0, 7, 7, 7});
    if (out >= 0) markDead(out);
    headless.log.clear();
    runBattleScene();
    int dims = 0, restores = 0, dimmedCard = -1;
    bool lit = true;
    for (const Recorded& r : headless.log) {
      if (r.call == Call::Brightness) {
        // Follows the brightness through the log, so the rectangles below count only while it is
        // down. With fighter 2 out, the dimmed card must lie at 96 * 3 = 288 and the picture must
        // come from 32 * 2 = 64.
        lit = r.a[0] == 255;
        (lit ? restores : dims) += 1;
        EXPECT_TRUE(r.a[0] == r.a[1] && r.a[1] == r.a[2]);
      } else if (!lit && r.call == Call::Rect && r.a[6] == images.flame_main && r.a[4] == 256) {
        dimmedCard = r.a[1];
      } else if (!lit && r.call == Call::Rect && r.a[6] == images.flame_main && r.a[3] == 192) {
        EXPECT_EQ(r.a[2], 32 * out) << "only the fighter's own picture darkens";
      }
    }
    EXPECT_TRUE(lit) << "the brightness is back after the panel";
    EXPECT_EQ(dims, out >= 0 ? 1 : 0) << "fighter " << out;
    EXPECT_EQ(restores, dims);
    EXPECT_EQ(dimmedCard, out >= 0 ? 96 * (out + 1) : -1);
    deleteAllFighters();
  }
}

// Enter confirms in the pause menu as Z does, but only a press made in the
// menu, once let go: the press that opened it does not, and a resume by
// Enter does not pause the battle again.
TEST_F(Battle, EnterConfirmsInThePauseMenuOnAFreshPress) {
  match({0, 7, 7, 7});
  headless.keys[Key::Enter] = true;
  // The first of these frames opens the menu; the other four show that the same press, still held,
  // does nothing more.
  for (int i = 0; i < 5; ++i) runBattleScene();
  EXPECT_EQ(pauseState, 1) << "the opening press, held, confirms nothing";
  headless.keys[Key::Enter] = false;
  runBattleScene();
  EXPECT_EQ(pauseState, 1);
  headless.keys[Key::Enter] = true;
  runBattleScene();
  runBattleScene();
  EXPECT_EQ(pauseState, 1) << "it confirms as it is let go";
  headless.keys[Key::Enter] = false;
  runBattleScene();
  EXPECT_EQ(pauseState, 0);
  runBattleScene();
  EXPECT_EQ(pauseState, 0) << "the resume leaves no Enter down";
  // and the way back to the title
  tapKey(Key::Enter);
  ASSERT_EQ(pauseState, 1);
  // Down moves to the second choice and is let go before Enter is tapped, so the confirmation
  // comes from Enter alone; state 3 is the way out.
  headless.pads[1] = PadDown;
  runBattleScene();
  headless.pads[1] = 0;
  ASSERT_EQ(pauseState, 2);
  tapKey(Key::Enter);
  EXPECT_EQ(pauseState, 3);
}

// The pause menu names its keys under its choices.
TEST_F(Battle, PauseMenuShowsItsKeyLine) {
  match({0, 7, 7, 7});
  tapKey(Key::Enter);
  ASSERT_EQ(pauseState, 1);
  // Cleared once the menu is open, so the key line has to come from a frame drawn in the menu.
  headless.log.clear();
  runBattleScene();
  EXPECT_TRUE(rectDrawn(PauseKeysX, PauseKeysY, 0, screenLineY(LinePauseKeys), ScreenLineW, ScreenLineH,
                        images.select));
}

}  // namespace
