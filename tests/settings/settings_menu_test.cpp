// The setup menu opens with the choices the player left it with, and with
// its defaults when nothing is remembered.
#include "settings/settings.h"

#include <filesystem>
#include <string>

#include <unistd.h>

#include "core/match.h"
#include "scenes/scene_fixture.h"

namespace {

class SettingsMenu : public SceneTest {
 protected:
  void TearDown() override { stopRememberingSettings(); }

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
  const SetupChoices remembered{2, {3, 8, 0, 7}, 1, 1, 150};
  rememberedSetup = remembered;
  openMenu();
  EXPECT_EQ(phase, MenuFadeIn);
  expectMenuShows(remembered);
  EXPECT_EQ(menuRow, 0);
}

TEST_F(SettingsMenu, WithNothingRememberedTheMenuOpensWithItsDefaults) {
  rememberedSetup = SetupChoices{0, {8, 8, 8, 8}, 6, 1, 90};
  stopRememberingSettings();
  menuMode = 0;
  menuSpeedLimit = 6;
  openMenu();
  expectMenuShows(SetupChoices{1, {0, 7, 7, 7}, 4, 0, 180});
}

// Choices changed in the menu and left there by quitting are the ones the
// next run opens with; quitting anywhere else keeps those a match started with.
TEST_F(SettingsMenu, QuittingFromTheMenuKeepsWhatItShows) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("quentariso-menu-exit-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string path = (dir / "settings").string();
  for (const bool inMenu : {true, false}) {
    SCOPED_TRACE(inMenu);
    startRememberingSettings(path);
    rememberedSetup = SetupChoices{1, {0, 7, 7, 7}, 4, 0, 180};
    openMenu();
    menuMode = 2;
    menuControls[1] = 3;
    menuSeconds = 150;
    if (!inMenu) enterScene(SceneTitle);
    saveSettingsAtExit();
    const Settings read = readSettings(path);
    EXPECT_EQ(read.setup.mode, inMenu ? 2 : 1);
    EXPECT_EQ(read.setup.controls[1], inMenu ? 3 : 7);
    EXPECT_EQ(read.setup.seconds, inMenu ? 150 : 180);
    stopRememberingSettings();
  }
  fs::remove_all(dir);
}

}  // namespace
