// The setup menu opens with the choices the player left it with, and with
// its defaults when nothing is remembered.
#include "app/settings.h"
#include "core/match.h"
#include "scenes/scene_fixture.h"

namespace {

class SettingsMenu : public SceneTest {
 protected:
  // The remembered choices are global and would otherwise reach the next test.
  void TearDown() override { stopRememberingSettings(); }

  // Runs the entry phase exactly once, which is where the menu takes its opening values.
  static void openMenu() {
    enterScene(SceneMenu);
    phase = MenuEntry;
    runSetupMenu();
  }

  static void expectMenuShows(const SetupChoices& c) {
    EXPECT_EQ(menuMode, c.mode);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(menuControls[i], c.controls[i]) << i;
    EXPECT_EQ(menuSpeedLimit, c.speedLimit);
    EXPECT_EQ(menuFallingBombs, c.fallingBombs);
    EXPECT_EQ(menuSeconds, c.seconds);
  }
};

TEST_F(SettingsMenu, TheMenuOpensWithTheRememberedChoices) {
  // All but the fourth control differ from the defaults, so a menu that ignored these would fail.
  const SetupChoices remembered{2, {3, 8, 0, 7}, 1, 1, 150};
  rememberedSetup = remembered;
  openMenu();
  EXPECT_EQ(phase, MenuFadeIn);
  expectMenuShows(remembered);
  EXPECT_EQ(menuRow, 0);
}

TEST_F(SettingsMenu, WithNothingRememberedTheMenuOpensWithItsDefaults) {
  // Forgetting must win over these values, and the entry phase must also overwrite the stale mode
  // 0 and speed limit 6 set below.
  rememberedSetup = SetupChoices{0, {8, 8, 8, 8}, 6, 1, 90};
  stopRememberingSettings();
  menuMode = 0;
  menuSpeedLimit = 6;
  openMenu();
  expectMenuShows(SetupChoices{1, {0, 7, 7, 7}, 4, 0, 180});
}

}  // namespace
