// The setup menu opens with the choices the player left it with, and with
// its defaults when nothing is remembered.
#include "settings/settings.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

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

namespace {

class SettingsLengths : public SettingsMenu {
 protected:
  // One frame with the buttons held on joypad 1, then one with nothing held.
  static void press(int bits) {
    headless.pads[1] = bits;
    runSetupMenu();
    headless.pads[1] = 0;
    runSetupMenu();
  }

  // The round time the mode page gives each mode, from event to full power.
  static std::vector<int> lengthsOnTheModePage() {
    openMenu();
    for (int i = 0; i < 66 && phase != MenuModePage; ++i) runSetupMenu();
    EXPECT_EQ(phase, MenuModePage);
    while (menuMode > 0) press(PadLeft);
    std::vector<int> out = {menuSeconds};
    while (menuMode < 2) {
      press(PadRight);
      out.push_back(menuSeconds);
    }
    return out;
  }

  std::string path() const { return (dir / "settings").string(); }

  void SetUp() override {
    SettingsMenu::SetUp();
    dir = std::filesystem::temp_directory_path() / ("quentariso-lengths-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  // Leaves no menu open for the tests that follow.
  void TearDown() override {
    SettingsMenu::TearDown();
    resetMatch();
    std::filesystem::remove_all(dir);
  }

  std::filesystem::path dir;
};

// Each mode opens with the round time last chosen for it, through the
// settings file from one run to the next; a mode never chosen keeps its own.
TEST_F(SettingsLengths, EachModeKeepsItsOwnRoundTimeFromRunToRun) {
  startRememberingSettings(path());
  const struct {
    int mode, seconds;
  } matches[] = {{2, 90}, {0, 150}, {1, 120}};
  for (const auto& m : matches) {
    openMenu();
    menuMode = m.mode;
    menuSeconds = m.seconds;
    saveSettingsOnMatchStart();
  }
  stopRememberingSettings();
  startRememberingSettings(path());
  EXPECT_EQ(lengthsOnTheModePage(), (std::vector<int>{150, 120, 90}));
  stopRememberingSettings();

  // One mode changed again leaves the others as they were.
  startRememberingSettings(path());
  openMenu();
  menuMode = 0;
  menuSeconds = 180;
  saveSettingsOnMatchStart();
  stopRememberingSettings();
  startRememberingSettings(path());
  EXPECT_EQ(lengthsOnTheModePage(), (std::vector<int>{180, 120, 90}));
}

// Files written before the lengths were kept per mode hold one length, the
// chosen mode's: that mode opens with it and the others with their own, as
// they did. A bad per-mode value costs only its own mode.
TEST_F(SettingsLengths, OldAndDamagedFilesStillRead) {
  const struct {
    const char* text;
    std::vector<int> expected;
  } cases[] = {
      {"mode = full-power\nmatch_seconds = 150\n", {180, 180, 150}},
      {"mode = event\nmatch_seconds = 90\n", {90, 180, 120}},
      {"mode = standard\n", {180, 180, 120}},
      {"mode = standard\nmatch_seconds = 150\nmatch_seconds_event = 90\nmatch_seconds_standard = 150\n"
       "match_seconds_full_power = 180\n",
       {90, 150, 180}},
      {"mode = standard\nmatch_seconds = 120\nmatch_seconds_event = 100\nmatch_seconds_full_power = 90\n",
       {180, 120, 90}},
  };
  for (const auto& c : cases) {
    {
      std::ofstream out(path());
      out << c.text;
    }
    startRememberingSettings(path());
    EXPECT_EQ(lengthsOnTheModePage(), c.expected) << c.text;
    stopRememberingSettings();
  }
}

}  // namespace
