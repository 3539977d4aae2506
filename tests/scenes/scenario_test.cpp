// Whole runs of the real frame loop from program start: intro, title, menu,
// a standard match with a drawn round, the pause menu and back to the title.
#include "arena/stage.h"
#include "scene_fixture.h"

namespace {

class Scenario : public SceneTest {
 protected:
  // Title screen confirmed, closing message shown: the menu's first frame is next.
  void throughTitle() {
    frames(1 + 364 + 364 + 121);
    ASSERT_EQ(phase, 4);
    tapKey(Key::Z);
    frames(62 + 121);
    ASSERT_EQ(scene, 1);
  }

  // Menu entered; waits for the mode page.
  void toModePage() {
    frames(1 + 65);
    ASSERT_EQ(phase, 2);
  }

  static void tapTimes(int key, int n) {
    for (int i = 0; i < n; ++i) tapKey(key);
  }
};

TEST_F(Scenario, IntroWithoutInputRunsItsPhasesForTheirFrameCounts) {
  frames(1);
  EXPECT_EQ(scene, 0);
  EXPECT_EQ(phase, 1);
  // The very first frame shows the first logo under a fully black veil.
  EXPECT_TRUE(rectDrawn(240, 160, 0, 0, 320, 160, images.logo));
  auto blends = headlessCalls(Call::Blend);
  ASSERT_FALSE(blends.empty());
  EXPECT_EQ(blends.front().a[0], BlendAlpha);
  EXPECT_EQ(blends.front().a[1], 255);

  const struct {
    int phase, frames;
  } stretches[] = {{1, 364}, {2, 364}, {3, 121}};
  for (const auto& s : stretches) {
    frames(s.frames - 1);
    EXPECT_EQ(phase, s.phase);
    frames(1);
    EXPECT_EQ(phase, s.phase + 1);
    if (s.phase < 3) {
      EXPECT_EQ(effectCount(), 0) << "no decorations behind the logos";
    }
  }
  EXPECT_EQ(plays(sounds.title, PlayTune), 1);
  EXPECT_GT(effectCount(), 0) << "decorations drift from the dark pause on";

  // The title waits for ever without input.
  frames(600);
  EXPECT_EQ(scene, 0);
  EXPECT_EQ(phase, 4);
}

TEST_F(Scenario, StandardMatchFromStartToTitleAndBack) {
  throughTitle();
  EXPECT_EQ(plays(sounds.oklong), 1);
  EXPECT_EQ(stops(sounds.title), 1);
  EXPECT_EQ(effectCount(), 0) << "no decoration reaches the menu";

  toModePage();
  EXPECT_EQ(plays(sounds.title, PlayTune), 2);
  tapKey(Key::Z);  // standard battle
  ASSERT_EQ(phase, 3);
  tapKey(Key::Down);
  tapTimes(Key::Left, 6);  // computer -> keyboard set 2
  tapKey(Key::Down);
  tapTimes(Key::Right, 4);  // computer -> absent -> set 1 -> set 2 -> set 3
  tapKey(Key::Down);
  tapTimes(Key::Left, 3);  // computer -> joypad 2
  tapTimes(Key::Down, 3);
  tapTimes(Key::Left, 3);  // 180 s -> 90 s
  tapKey(Key::Down);
  EXPECT_EQ(menuRow, 7);
  tapKey(Key::Z);
  EXPECT_EQ(phase, 4);
  EXPECT_EQ(framesUntil([] { return scene != 1; }, 100), 64);
  ASSERT_EQ(scene, 2);

  EXPECT_EQ(phase, 0);
  EXPECT_FLOAT_EQ(matchSeconds, 90.0f);
  const int sources[4] = {0, 1, 2, 4};
  const int cornerX[4] = {32, 480, 32, 480}, cornerY[4] = {32, 32, 416, 416};
  for (int slot = 0; slot < 4; ++slot) {
    EXPECT_EQ(playerSetup.source[slot], sources[slot]);
    ASSERT_NE(playerAt(slot), nullptr);
    EXPECT_EQ(playerAt(slot)->x, cornerX[slot]);
    EXPECT_EQ(playerAt(slot)->y, cornerY[slot]);
  }
  EXPECT_EQ(pictures.stageTiles, images.stagepanel);

  // Round 1: set-up, countdown, start signal.
  headless.log.clear();
  frames(1);
  EXPECT_EQ(phase, 1);
  EXPECT_EQ(roundNumber, 1);
  EXPECT_EQ(headlessCalls(Call::PlayMusic).size(), 1u);
  EXPECT_EQ(headless.musicVolume, 32);
  EXPECT_EQ(framesUntil([] { return phase != 1; }, 400), 150);
  EXPECT_EQ(plays(sounds.start123), 3);
  EXPECT_EQ(plays(sounds.start), 1);

  // Everyone walks away from the corner: keyboard sets 1 to 3 and joypad 2.
  headless.keys[Key::Right] = true;
  headless.keys[Key::A] = true;
  headless.keys[Key::O] = true;
  headless.pads[2] = PadLeft;
  frames(10);
  for (bool& k : headless.keys) k = false;
  headless.pads[2] = 0;
  EXPECT_GT(playerAt(0)->x, 32);
  EXPECT_LT(playerAt(1)->x, 480);
  EXPECT_LT(playerAt(2)->y, 416);
  EXPECT_LT(playerAt(3)->x, 480);

  // Nobody lays a bomb and none fall from the sky, so the clock decides: a draw.
  fallingBombs = 0;
  headless.recording = false;
  int played = framesUntil([] { return phase != 2; }, 6000);
  headless.recording = true;
  // The clock falls by 0.016 in single precision per step, 10 steps of walking included.
  int expectedSteps = 0;
  for (float left = 90.0f; left >= 0; left -= 0.016f) ++expectedSteps;
  EXPECT_EQ(played + 10, expectedSteps);
  EXPECT_EQ(phase, 3);
  EXPECT_EQ(timeLeft, 0.0f);
  frames(1);
  EXPECT_EQ(phase, 5);
  frames(1);
  for (int kind = 16; kind <= 20; ++kind) EXPECT_TRUE(effectOfKind(kind)) << kind;
  EXPECT_FALSE(effectOfKind(EffectWinner));
  for (int slot = 0; slot < 4; ++slot) EXPECT_EQ(playerAt(slot)->wins, 0);

  // Round 2 shows its number on the side panel.
  EXPECT_EQ(framesUntil([] { return phase == 0; }, 400), 178);
  headless.log.clear();
  frames(1);
  EXPECT_EQ(roundNumber, 2);
  EXPECT_EQ(phase, 1);
  EXPECT_TRUE(rectDrawn(728, 44, 64, 0, 32, 32, images.flame_num));
  frames(40);

  // Pause during the countdown, pick the return-to-title choice, confirm.
  const int timerBefore = phaseTimer;
  tapKey(Key::Enter);
  EXPECT_EQ(pauseState, 1);
  EXPECT_EQ(phaseTimer, timerBefore + 1);
  headless.log.clear();
  headless.keys[Key::Down] = true;
  frames(3);
  headless.keys[Key::Down] = false;
  EXPECT_EQ(pauseState, 2);
  EXPECT_EQ(plays(sounds.ok), 1);
  tapKey(Key::Z);
  EXPECT_EQ(pauseState, 3);
  EXPECT_EQ(plays(sounds.ok), 2);
  EXPECT_EQ(phaseTimer, timerBefore + 1) << "the match stands still behind the menu";
  EXPECT_EQ(framesUntil([] { return scene == 0; }, 200), 64);

  EXPECT_EQ(phase, 0);
  EXPECT_EQ(pauseState, 0);
  EXPECT_EQ(roundNumber, 0);
  EXPECT_EQ(fighterCount(), 0);
  EXPECT_EQ(effectCount(), 0);
  EXPECT_FALSE(headless.musicOn);
  EXPECT_EQ(headlessCalls(Call::StopMusic).size(), 1u);

  // The title scene starts over with the first logo.
  headless.log.clear();
  frames(1);
  EXPECT_EQ(phase, 1);
  EXPECT_TRUE(rectDrawn(240, 160, 0, 0, 320, 160, images.logo));
  EXPECT_TRUE(headlessCalls(Call::MusicVolume).empty()) << "no music outside a battle";
}

TEST_F(Scenario, FullPowerRoundIsSetUpByTheFrameLoop) {
  enterScene(1);
  toModePage();
  tapKey(Key::Right);
  tapKey(Key::Z);
  EXPECT_EQ(menuSeconds, 120);
  tapTimes(Key::Down, 7);
  tapKey(Key::Z);
  ASSERT_LT(framesUntil([] { return scene != 1; }, 100), 100);
  ASSERT_EQ(scene, 3);
  EXPECT_EQ(fighterCount(), 4);
  EXPECT_EQ(playerAt(3)->blastRange, 16);
  EXPECT_EQ(playerAt(3)->bombCapacity, 8);
  for (int i = 0; i < StageCells; ++i) ASSERT_EQ(stage.tiles[i], openLayout[i]) << i;

  // Set-up frame: the round is built and drawn, the battle handler stays out.
  headless.log.clear();
  frames(1);
  EXPECT_EQ(phase, 1);
  EXPECT_EQ(phaseTimer, 0);
  EXPECT_EQ(roundNumber, 1);
  EXPECT_FLOAT_EQ(timeLeft, 120.0f);
  EXPECT_FALSE(headlessCalls(Call::Rect).empty());
  EXPECT_TRUE(headlessCalls(Call::MusicVolume).empty());
  EXPECT_EQ(plays(sounds.start123), 0);
  EXPECT_EQ(effectCount(), 0);

  // From the next frame on the battle handler runs the countdown.
  headless.log.clear();
  frames(1);
  EXPECT_EQ(headlessCalls(Call::MusicVolume).size(), 1u);
  EXPECT_EQ(headlessCalls(Call::PlayMusic).size(), 1u);
  EXPECT_EQ(plays(sounds.start123), 1);
  EXPECT_TRUE(effectOfKind(EffectReadyFromRight));
  EXPECT_EQ(phaseTimer, 1);
  EXPECT_EQ(playerAt(0)->abilities, 7) << "the round set-up gives full power again";
}

}  // namespace
