// Intro and title: the skips, the hand-over fade and the blinking strengths.
#include <algorithm>

#include "scene_fixture.h"

namespace {

// Apart from the held-key test, which goes through whole frames, the tests here put phase and
// phaseTimer where they want them and call runTitleScene directly, so a case can start deep inside
// a phase.
class Title : public SceneTest {
 protected:
  // The blend parameter in force at each draw of the given kind (at x, y
  // when they are given).
  static std::vector<int> paramBefore(Call draw, int x = -1, int y = -1) {
    std::vector<int> out;
    // A draw logged before any Blend call reports 0, so a Blend wiped by clearing the log no
    // longer counts.
    int param = 0;
    for (const Recorded& r : headless.log) {
      if (r.call == Call::Blend) param = r.a[1];
      // A negative x turns the position test off, and y is then ignored.
      if (r.call == draw && (x < 0 || (r.a[0] == x && r.a[1] == y))) out.push_back(param);
    }
    return out;
  }
};

TEST_F(Title, APressSkipsALogoFromItsSixtyFourthFrame) {
  for (int logo = 1; logo <= 2; ++logo) {
    const struct {
      int t, timerAfter;
    } cases[] = {{63, 63}, {64, 300}, {200, 300}, {300, 300}, {301, 301}};
    for (const auto& c : cases) {
      phase = logo;
      // The scene advances the timer before it looks at the pad, so t - 1 makes this call frame t.
      // At 63 the press does nothing, from 64 it jumps to 300, and at 301 it must not pull the
      // fade-out back.
      phaseTimer = c.t - 1;
      headless.pads[1] = PadButton3;
      runTitleScene();
      EXPECT_EQ(phaseTimer, c.timerAfter) << "logo " << logo << " t " << c.t;
      EXPECT_EQ(phase, logo);
    }
  }
}

TEST_F(Title, AKeyHeldFromStartShortensBothLogosAndConfirmsAtOnce) {
  headless.keys[Key::Down] = true;
  int logoFrames[3] = {};
  for (int i = 0; i < 2000 && phase < 4; ++i) {
    // The phase is read before the frame runs, so the frame that leaves phase 0 is not counted.
    if (phase == 1 || phase == 2) ++logoFrames[phase];
    runFrame();
  }
  // Not counting the entry frame: 63 frames, the skip frame, 64 frames of fade-out.
  EXPECT_EQ(logoFrames[1], 63 + 1 + 64);
  EXPECT_EQ(logoFrames[2], 63 + 1 + 64);
  ASSERT_EQ(phase, 4);
  runFrame();
  EXPECT_FLOAT_EQ(timeLeft, 2.0f) << "the hand-over starts in the title's first frame";
  EXPECT_EQ(plays(sounds.oklong), 1);
}

TEST_F(Title, HandOverFadesOverSixtyThreeFramesThenShowsTheClosingMessage) {
  phase = 4;
  phaseTimer = 400;
  headless.pads[1] = PadButton1;
  runTitleScene();
  EXPECT_EQ(stops(sounds.title), 1);
  EXPECT_EQ(plays(sounds.oklong), 1);
  EXPECT_TRUE(headlessCalls(Call::Stretched).empty()) << "no veil in the press frame";
  std::vector<int> veils;
  for (int i = 0; i < 63; ++i) {
    ASSERT_EQ(phase, 4) << i;
    // Clearing per frame lets the single veil and its strength be checked for this frame alone.
    headless.log.clear();
    runTitleScene();  // still pressed: changes nothing
    ASSERT_EQ(headlessCalls(Call::Stretched).size(), 1u);
    veils.push_back(paramBefore(Call::Stretched).back());
  }
  EXPECT_EQ(phase, 5);
  EXPECT_EQ(plays(sounds.oklong), 0) << "further presses change nothing";
  // The strength climbs by 4 a frame, from 8 in the first to 8 + 4 * 62 = 256 in the last.
  for (int i = 0; i < 63; ++i) EXPECT_EQ(veils[i], 8 + 4 * i);
}

TEST_F(Title, FlashAndPromptFollowTheirWaves) {
  phase = 4;
  phaseTimer = 0;
  for (int i = 0; i < 700; ++i) runTitleScene();
  std::vector<int> flash;
  for (const Recorded& r : headlessCalls(Call::Blend)) {
    if (r.a[0] == BlendAdd) flash.push_back(r.a[1]);
  }
  // One flash per frame from t = 301 to 329 makes 29 entries, which is why t - 301 serves as the
  // index below.
  ASSERT_EQ(flash.size(), 29u);
  // 3.14 is not pi: the wave is not quite symmetric around its peak at t = 315.
  const struct {
    int t, alpha;
  } cases[] = {{301, 26}, {306, 149}, {311, 232}, {315, 254}, {319, 233}, {324, 150}, {329, 27}};
  for (const auto& c : cases) EXPECT_EQ(flash[c.t - 301], c.alpha) << c.t;

  std::vector<int> prompt = paramBefore(Call::Rect, 304, 320);
  ASSERT_EQ(prompt.size(), 400u);
  EXPECT_EQ(*std::max_element(prompt.begin(), prompt.end()), 161);
  EXPECT_EQ(*std::min_element(prompt.begin(), prompt.end()), -161);
}

TEST_F(Title, ClosingMessageHandsOverToTheMenuWithAnEmptyPool) {
  phase = 5;
  phaseTimer = 0;
  int peak = 0;
  for (int i = 0; i < 120; ++i) {
    headless.log.clear();
    runTitleScene();
    peak = std::max(peak, headlessCalls(Call::Blend).front().a[1]);
  }
  EXPECT_EQ(peak, 214);
  EXPECT_EQ(scene, 0);
  // Decorations are added just before the 121st and last frame, so an empty pool afterwards proves
  // that the hand-over itself clears it.
  spawnDecorations();
  ASSERT_GT(effectCount(), 0);
  runTitleScene();
  EXPECT_EQ(scene, 1);
  EXPECT_EQ(phase, 0);
  EXPECT_EQ(effectCount(), 0);
}

}  // namespace
