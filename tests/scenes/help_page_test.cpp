// The help page the title opens with H or F1: where it opens, what it shows,
// which keys close it, and the title it goes back to.
#include "core/item_table.h"
#include "core/screen_words.h"
#include "scene_fixture.h"

namespace {

class Help : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    scene = SceneTitle;
    phase = TitleShow;
    phaseTimer = 400;
    timeLeft = 0;
  }

  // One frame with `key` held (-1: none).
  static void frameWith(int key) {
    for (bool& k : headless.keys) k = false;
    if (key >= 0) headless.keys[key] = true;
    headless.log.clear();
    runFrame();
    for (bool& k : headless.keys) k = false;
  }

  static bool pageDrawn() {
    return rectDrawn((ScreenWidth - HelpHeadingW) / 2, 12, 0, HelpHeadingY, HelpHeadingW, HelpHeadingH,
                     images.select);
  }

  static bool onHelp() { return scene == SceneTitle && phase == TitleHelp && pageDrawn(); }
};

TEST_F(Help, OpensFromTheWaitingTitleShowsEveryItemAndClosesOnAnyKey) {
  const int openers[] = {Key::H, Key::F1};
  const int closers[] = {Key::Z, Key::X, Key::C, Key::Enter, Key::Down, Key::H, Key::F1};
  for (int opener : openers)
    for (int closer : closers) {
      SetUp();
      frameWith(opener);
      ASSERT_TRUE(onHelp());
      for (int kind = 0; kind < ItemKinds; ++kind) {
        int icons = 0, words = 0;
        for (const Recorded& r : headlessCalls(Call::Rect)) {
          icons += r.a[6] == images.itempanel && r.a[2] == 32 * itemTable[kind].iconColumn &&
                   r.a[3] == 32 * itemTable[kind].iconRow;
          words += r.a[6] == images.select && r.a[2] == itemWordX(kind) && r.a[3] == itemWordY(kind);
        }
        EXPECT_EQ(icons, 1) << "item " << kind;
        EXPECT_EQ(words, 1) << "item " << kind;
      }
      frameWith(opener);
      EXPECT_TRUE(onHelp()) << "held, the key that opened the page leaves it open";
      frameWith(-1);
      frameWith(-1);
      EXPECT_TRUE(onHelp());
      frameWith(closer);
      frameWith(closer);
      EXPECT_TRUE(onHelp()) << "the page stays until the key is let go";
      frameWith(-1);
      EXPECT_EQ(phase, TitleShow) << "closed by " << closer;
      EXPECT_EQ(timeLeft, 0.0f) << "the title waits for its press again";
      frameWith(-1);
      EXPECT_EQ(phase, TitleShow);
      EXPECT_FALSE(pageDrawn());
      EXPECT_EQ(stops(sounds.title), 0) << "the title's music plays on";
    }
}

// Only the title waiting for its press opens the page.
TEST_F(Help, OpensOnlyFromTheWaitingTitle) {
  const struct {
    int phase;
    float timeLeft;
    int key;
    bool opens;
  } cases[] = {
      {TitleShow, 0, Key::H, true},
      {TitleShow, 0, Key::F1, true},
      {TitleFirstLogo, 0, Key::H, false},
      {TitleDarkPause, 0, Key::F1, false},
      {TitleShow, 5, Key::H, false},  // already fading out to the menu
      {TitleClosing, 0, Key::H, false},
      {TitleShow, 0, Key::Q, false},
  };
  for (const auto& c : cases) {
    SetUp();
    phase = c.phase;
    phaseTimer = 10;
    timeLeft = c.timeLeft;
    frameWith(c.key);
    EXPECT_EQ(onHelp(), c.opens) << "phase " << c.phase << " key " << c.key;
  }
}

// H with a key that goes on from the title, in one frame: the page opens and
// the title does not go on behind it.
TEST_F(Help, HelpKeyWinsOverAPressInTheSameFrame) {
  headless.pads[1] = PadButton1;
  frameWith(Key::H);
  headless.pads[1] = 0;
  EXPECT_TRUE(onHelp());
  EXPECT_EQ(plays(sounds.oklong), 0);
}

// The title names the keys that open the page once its prompt shows.
TEST_F(Help, TitleNamesTheHelpKeys) {
  phaseTimer = 350;
  frameWith(-1);
  EXPECT_TRUE(rectDrawn(TitleHelpX, TitleHelpY, 0, screenLineY(LineTitleHelp), ScreenLineW, ScreenLineH,
                        images.select));
}

}  // namespace
