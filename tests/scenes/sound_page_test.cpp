// The sound page: F4 on the options page of a game that offers it opens it;
// left and right change the chosen row's level (or the sound on or off),
// which the platform hears at once; while it is open the options page reads
// nothing, and Backspace closes it without sending the options page back.
#include "core/sight_choice.h"
#include "core/sound_choice.h"
#include "scene_fixture.h"
#include "scenes/keys_page.h"
#include "scenes/sound_page.h"

namespace {

class SoundPage : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    applySoundChoice(SoundChoice{});
    closeSoundPage();
    offerSoundPage(true);
  }
  void TearDown() override {
    applySoundChoice(SoundChoice{});
    sightChoice = SightChoice{};
    closeSoundPage();
    offerSoundPage(false);
  }

  static void tap(int key, int pad = 0, int bits = 0) { tapInMenu(key, pad, bits); }
};

TEST_F(SoundPage, F4OpensItOnlyOnTheOptionsPageOfAGameThatOffersIt) {
  expectOpensOnlyOnAnOfferedOptionsPage([this] { SetUp(); }, offerSoundPage, Key::F4, soundPageOpen);
}

TEST_F(SoundPage, LeftAndRightChangeTheChosenRowAndThePlatformHearsIt) {
  toOptionsPage();
  const int row = menuRow;
  tap(Key::F4);
  ASSERT_TRUE(soundPageOpen());
  tap(Key::Left);  // music 90 %
  tap(Key::Left);  // 80 %
  EXPECT_EQ(soundChoice.music, 80);
  EXPECT_EQ(headless.musicLevel, 80);
  tap(Key::Down);
  for (int i = 0; i < 12; ++i) tap(Key::Left);  // effects down to 0 %, no further
  EXPECT_EQ(soundChoice.effects, 0);
  tap(Key::Right);
  EXPECT_EQ(soundChoice.effects, 10);
  tap(Key::Down);
  tap(Key::Right);  // the sound off: both levels silent, the choice kept
  EXPECT_TRUE(soundChoice.muted);
  EXPECT_EQ(headless.musicLevel, 0);
  EXPECT_EQ(soundChoice.music, 80);
  tap(Key::Up);
  tap(Key::Right);  // a level changed while off turns the sound on, as the keys do
  EXPECT_FALSE(soundChoice.muted);
  EXPECT_EQ(soundChoice.effects, 20);
  tap(Key::Down);
  tap(Key::Down);
  tap(Key::Right);  // high contrast on, and off again
  EXPECT_TRUE(sightChoice.highContrast);
  tap(Key::Left);
  EXPECT_FALSE(sightChoice.highContrast);
  tap(Key::Right);
  EXPECT_TRUE(sightChoice.highContrast);
  EXPECT_FALSE(soundChoice.muted) << "the sound row was not touched";
  // The options page read none of it: same row, same page.
  EXPECT_EQ(menuRow, row);
  EXPECT_EQ(phase, MenuOptionsPage);
  tap(Key::Backspace);
  EXPECT_FALSE(soundPageOpen());
  EXPECT_EQ(phase, MenuOptionsPage);  // the Backspace that closed it did not go back
  tap(Key::Down);
  EXPECT_NE(menuRow, row);  // the options page reads again
}

TEST_F(SoundPage, NeverOpensOverTheKeysPage) {
  offerKeysPage(true);
  toOptionsPage();
  tap(Key::F2);
  ASSERT_TRUE(keysPageOpen());
  tap(Key::F4);
  EXPECT_FALSE(soundPageOpen());
  tap(Key::Backspace);
  closeKeysPage();
  offerKeysPage(false);
}

}  // namespace
