// The settings file: what it reads, what it refuses, how it is written, and
// when the game reads and writes it.
#include <algorithm>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "settings/settings.h"
#include "loop/sound_controls.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "scenes/menu.h"
#include "test_files.h"

namespace fs = std::filesystem;

namespace {

// Compares the text that settingsText makes of each side, so one call covers each value that text
// holds and a mismatch prints both texts. A field the text leaves out would go unnoticed here,
// which is why the round-trip tests also check fields one by one.
void expectSame(const Settings& got, const Settings& want, const std::string& context) {
  EXPECT_EQ(settingsText(got), settingsText(want)) << context;
}

// Setup and window values that nearly all differ from the defaults, so a test can tell a value
// that was kept from one that fell back. The third control stays at its default of 7, and sound,
// contrast and the online entries are not set here. Many tests also start their result from this,
// to prove that a read replaces what was there before.
Settings sample() {
  Settings s;
  s.setup = SetupChoices{2, {8, 3, 7, 1}, 6, 1, 90};
  s.setup.goal = 5;
  s.setup.strength[2] = StrengthHard;
  s.window = WindowChoice{1234, 567, true};
  return s;
}

// Gives each test its own temporary folder and, afterwards, puts back the global state that the
// settings code and the menu share, since later tests in the same process would otherwise start
// from it. The quentariso folder inside is not made in SetUp, so a test that saves to path() also
// relies on the save to make that folder.
class SettingsFile : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string folder = testing::TempDir() + "quentariso-settings-XXXXXX";
    // mkdtemp writes the name it picks over the six X's in the string's own buffer, so it needs
    // data() and the string must end with them. The folder is copied to dir only once this has
    // worked.
    ASSERT_NE(mkdtemp(folder.data()), nullptr);
    dir = folder;
  }
  void TearDown() override {
    // Ends remembering while the folder still exists; this also returns rememberedSetup to its
    // defaults and empties the remembered online entries.
    stopRememberingSettings();
    resetSoundControls();
    choosePlayerWindow(WindowChoice{});
    // The menu's own values as a fresh program has them.
    const SetupChoices fresh;
    menuMode = fresh.mode;
    for (int i = 0; i < 4; ++i) menuControls[i] = fresh.controls[i];
    menuSpeedLimit = fresh.speedLimit;
    menuFallingBombs = fresh.fallingBombs;
    menuSeconds = fresh.seconds;
    menuGoal = fresh.goal;
    for (int i = 0; i < 4; ++i) menuStrength[i] = fresh.strength[i];
    // Removing the entries of a folder needs write and search permission on it. Only dir itself is
    // covered, so a test that takes rights from a folder further down must give them back itself.
    fs::permissions(dir, fs::perms::owner_all);
    fs::remove_all(dir);
  }
  std::string path() const { return dir + "/quentariso/settings"; }
  // Makes the parent folders first, because an ofstream does not create them. The stream is a
  // temporary, so the file is closed and its text written out by the end of the statement.
  static void put(const std::string& file, const std::string& text) {
    fs::create_directories(fs::path(file).parent_path());
    std::ofstream(file) << text;
  }
  // Lists files and folders alike by bare name. The set makes the comparison independent of the
  // order in which the directory is read, and a folder that does not exist throws instead of
  // passing for an empty one.
  static std::set<std::string> namesIn(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
      names.insert(entry.path().filename().string());
    }
    return names;
  }
  std::string dir;
};

TEST_F(SettingsFile, WhatIsWrittenReadsBackTheSame) {
  const Settings s = sample();
  // The folder for the file does not exist yet, so this also shows that a save makes it without a
  // word on stderr.
  EXPECT_EQ(stderrOf([&] { EXPECT_TRUE(writeSettings(path(), s)); }), "");
  Settings back;
  EXPECT_EQ(stderrOf([&] { back = readSettings(path()); }), "");
  // Checked field by field against plain numbers: comparing texts alone would still pass if the
  // writer dropped a field. The first strength was never set in the sample and must come back as
  // normal.
  EXPECT_EQ(back.setup.mode, 2);
  EXPECT_EQ(back.setup.controls[0], 8);
  EXPECT_EQ(back.setup.controls[1], 3);
  EXPECT_EQ(back.setup.controls[2], 7);
  EXPECT_EQ(back.setup.controls[3], 1);
  EXPECT_EQ(back.setup.speedLimit, 6);
  EXPECT_EQ(back.setup.fallingBombs, 1);
  EXPECT_EQ(back.setup.seconds, 90);
  EXPECT_EQ(back.setup.goal, 5);
  EXPECT_EQ(back.setup.strength[2], StrengthHard);
  EXPECT_EQ(back.setup.strength[0], StrengthNormal);
  EXPECT_EQ(back.window.width, 1234);
  EXPECT_EQ(back.window.height, 567);
  EXPECT_TRUE(back.window.fullscreen);
}

// Runs 27 combinations, three modes by nine sources, deriving the other values from the two
// counters. For mode 2 and source 7 the fourth control is 7, the speed limit 1 + 7 % 6 = 2, the
// seconds 90 + 30 * 3 = 180, the first strength 7 % 3 = 1 and the window 167 by 98 in full screen.
// The window starts at 160 by 96, the smallest size the reader takes.
TEST_F(SettingsFile, EveryValueOfEveryKeyRoundTrips) {
  for (int mode = 0; mode <= 2; ++mode) {
    for (int source = 0; source <= 8; ++source) {
      Settings s;
      s.setup.mode = mode;
      s.setup.controls[source % 4] = source;
      s.setup.speedLimit = 1 + source % 6;
      s.setup.fallingBombs = source % 2;
      s.setup.seconds = 90 + 30 * (source % 4);
      // The sum runs from 0 to 10, so each goal in the table is reached as long as it has no more
      // than eleven entries.
      s.setup.goal = goalChoices[(source + mode) % GoalChoiceCount];
      s.setup.strength[(source + 1) % 4] = source % 3;
      s.window = WindowChoice{160 + source, 96 + mode, source % 2 == 1};
      std::string err;
      Settings back;
      err = stderrOf([&] { back = parseSettings(settingsText(s), "test"); });
      expectSame(back, s, settingsText(s));
      EXPECT_EQ(err, "");
    }
  }
}

TEST_F(SettingsFile, MissingFileIsSilentAndGivesTheDefaults) {
  // Starts from the sample so that the defaults found afterwards must come from the read, not from
  // a result left untouched.
  Settings got = sample();
  EXPECT_EQ(stderrOf([&] { got = readSettings(dir + "/no/such/settings"); }), "");
  expectSame(got, Settings{}, "missing");
  EXPECT_FALSE(fs::exists(dir + "/no"));  // reading never makes folders
}

TEST_F(SettingsFile, SpacesCommentsAndBlankLinesAreFine) {
  const std::string text =
      "# a comment\n\n   \n  speed_limit=5  \r\n\tmode =   event\n# mode = standard\n"
      "match_seconds = 120\nmatch_seconds = 150";  // the last one wins; no final newline
  Settings got;
  EXPECT_EQ(stderrOf([&] { got = parseSettings(text, "test"); }), "");
  Settings want;
  want.setup.speedLimit = 5;
  // Event is mode 0, while standard is the default 1. If the commented-out line at the end of the
  // first part were read, it would put the mode back to 1 and this would fail.
  want.setup.mode = 0;
  want.setup.seconds = 150;
  expectSame(got, want, text);
}

TEST_F(SettingsFile, AnUnreadableLineCostsOneLineAndOnlyItsOwnValue) {
  const struct {
    const char* line;
    const char* said;  // the stderr line holds this
  } cases[] = {
      {"just words", "'just words' is not 'key = value'"},
      {"= 4", "'= 4' is not 'key = value'"},
      {"colour = red", "unknown key 'colour'"},
      {"Mode = event", "unknown key 'Mode'"},
      {"speed_limit = fast", "speed_limit = 'fast'"},
      {"speed_limit = 4.5", "speed_limit = '4.5'"},
      {"speed_limit = +4", "speed_limit = '+4'"},
      {"speed_limit =", "speed_limit = ''"},
      {"mode = 1", "mode = '1'"},
      {"control3 = keyboard", "control3 = 'keyboard'"},
      {"falling_bombs = yes", "falling_bombs = 'yes'"},
      {"fullscreen = on", "fullscreen = 'on'"},
      {"match_goal = three", "match_goal = 'three'"},
      {"strength2 = expert", "strength2 = 'expert'"},
      {"window_width = -800", "window_width = '-800'"},
      {"window_height = 4 80", "window_height = '4 80'"},
      {"\x01\x7f\xff", "is not 'key = value'"},
  };
  for (const auto& c : cases) {
    // The bad line sits between two good ones that both move a value off its default, so the
    // parser has to carry on after it. It is the second line, which is the number the message must
    // give.
    const std::string text = std::string("falling_bombs = off\n") + c.line + "\nmode = event\n";
    Settings got;
    const std::string err = stderrOf([&] { got = parseSettings(text, "/x/settings"); });
    EXPECT_EQ(lineCount(err), 1) << c.line << "\n" << err;
    // rfind with position 0 can match only at the very start, so this tests that the message
    // begins with the program, the path and the line number, counted from 1.
    EXPECT_EQ(err.rfind("quentariso: /x/settings:2: ", 0), 0u) << err;
    EXPECT_NE(err.find(c.said), std::string::npos) << err;
    Settings want;
    // The field counts the other way round from the key: off in the file is stored as 1.
    want.setup.fallingBombs = 1;
    want.setup.mode = 0;
    expectSame(got, want, c.line);
  }
}

// Each line stands alone, so the value kept is the built-in default. The cases sit just outside
// the limits, such as 0 and 7 for a speed limit of 1 to 6, or 159 for a width that starts at 160.
// A length of 100 seconds lies within 90 to 180 but is not one of the 30-second steps, and
// 99999999999 does not fit in a 32-bit integer.
TEST_F(SettingsFile, AnOutOfRangeValueFallsBackToItsDefault) {
  const struct {
    const char* key;
    const char* value;
    const char* kept;
  } cases[] = {
      {"mode", "full_power", "standard"}, {"control1", "pad5", "keys1"},
      {"control4", "nobody", "computer"}, {"speed_limit", "0", "4"},
      {"speed_limit", "7", "4"},          {"match_seconds", "60", "180"},
      {"match_seconds", "210", "180"},    {"match_seconds", "100", "180"},
      {"window_width", "159", "800"},     {"window_width", "16385", "800"},
      {"window_height", "95", "480"},     {"window_height", "99999999999", "480"},
      {"match_goal", "4", "endless"},     {"match_goal", "0", "endless"},
      {"strength4", "2", "normal"},
  };
  for (const auto& c : cases) {
    const std::string text = std::string(c.key) + " = " + c.value + "\n";
    Settings got = sample();
    const std::string err = stderrOf([&] { got = parseSettings(text, "s"); });
    EXPECT_EQ(lineCount(err), 1) << text << err;
    EXPECT_NE(err.find(std::string(c.key) + " = '" + c.value + "'"), std::string::npos) << err;
    // The newline is part of the search so that a shorter value cannot match the start of a longer
    // one: "using 4" alone would also be found in "using 480".
    EXPECT_NE(err.find(std::string("using ") + c.kept + "\n"), std::string::npos) << err;
    expectSame(got, Settings{}, text);
  }
}

TEST_F(SettingsFile, TheSoundControlsRoundTripAndAnOldFileGivesTheirDefaults) {
  const SoundChoice cases[] = {
      {0, 0, false}, {100, 100, true}, {70, 40, false}, {10, 90, true}, {50, 0, true},
  };
  for (const SoundChoice& c : cases) {
    Settings s = sample();
    s.sound = c;
    Settings back;
    EXPECT_EQ(stderrOf([&] { back = parseSettings(settingsText(s), "test"); }), "");
    // Compared with the case itself, because the text comparison below would not notice a sound
    // value missing from both texts.
    EXPECT_EQ(back.sound.music, c.music);
    EXPECT_EQ(back.sound.effects, c.effects);
    EXPECT_EQ(back.sound.muted, c.muted);
    expectSame(back, s, settingsText(s));
  }
  // A file written before the game had sound controls.
  const std::string old =
      "mode = event\ncontrol1 = pad1\nspeed_limit = 2\nfalling_bombs = off\n"
      "match_seconds = 120\nwindow_width = 900\nwindow_height = 500\nfullscreen = no\n";
  // Keys the old file lacks leave their fields at the defaults: full volume for both, sound on and
  // high contrast off. The mode and window width show that the rest of the file was still read.
  Settings got;
  EXPECT_EQ(stderrOf([&] { got = parseSettings(old, "old"); }), "");
  EXPECT_EQ(got.sound.music, 100);
  EXPECT_EQ(got.sound.effects, 100);
  EXPECT_FALSE(got.sound.muted);
  EXPECT_EQ(got.setup.mode, 0);
  EXPECT_EQ(got.window.width, 900);
  EXPECT_FALSE(got.sight.highContrast);
}

// High contrast is kept on or off; a file that lacks it, or says something
// else, has it off (the one line on stderr naming the key for the latter).
TEST_F(SettingsFile, HighContrastRoundTripsAndABadValueLeavesItOff) {
  // Off is the default and would come back even if the key were never written; the pass with on is
  // the one that proves it is saved.
  for (const bool on : {false, true}) {
    Settings s = sample();
    s.sight.highContrast = on;
    Settings back;
    EXPECT_EQ(stderrOf([&] { back = parseSettings(settingsText(s), "test"); }), "");
    EXPECT_EQ(back.sight.highContrast, on);
  }
  Settings got;
  const std::string err = stderrOf([&] { got = parseSettings("high_contrast = bright\n", "bad"); });
  EXPECT_NE(err.find("high_contrast"), std::string::npos) << err;
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_FALSE(got.sight.highContrast);
}

TEST_F(SettingsFile, ABadSoundValueKeepsItsDefaultAndTheRest) {
  const struct {
    const char* line;
    const char* kept;
  } cases[] = {
      // music_volume was set to 30 by the line before
      {"music_volume = 110", "using 30"},      {"music_volume = -10", "using 30"},
      {"music_volume = 55", "using 30"},       {"music_volume = 50%", "using 30"},
      {"music_volume = loud", "using 30"},     {"music_volume =", "using 30"},
      {"effects_volume = 101", "using 100"},   {"effects_volume = 1e2", "using 100"},
      {"effects_volume = 5", "using 100"},     {"sound = mute", "using on"},
      {"sound = yes", "using on"},             {"sound = 0", "using on"},
  };
  for (const auto& c : cases) {
    // The bad line comes after the music volume is set to 30 and before the effects volume is set
    // to 60. A bad music line therefore reports 30 as the value in use, while a bad effects line
    // still reports the default 100, though the effects end at 60 in each case. Volumes of 55 and
    // 5 are within range but not multiples of ten, and are refused too.
    const std::string text = std::string("music_volume = 30\n") + c.line + "\neffects_volume = 60\n";
    // The key is the text up to the first space, for instance "music_volume" from "music_volume =
    // 110".
    const std::string key = std::string(c.line).substr(0, std::string(c.line).find(' '));
    Settings got;
    const std::string err = stderrOf([&] { got = parseSettings(text, "s"); });
    EXPECT_EQ(lineCount(err), 1) << c.line << "\n" << err;
    EXPECT_NE(err.find("s:2: " + key + " = '"), std::string::npos) << err;
    EXPECT_NE(err.find(c.kept), std::string::npos) << err;
    // the bad line keeps the value read before it; the lines around it stand
    EXPECT_EQ(got.sound.music, 30) << c.line;
    EXPECT_EQ(got.sound.effects, 60) << c.line;
    EXPECT_FALSE(got.sound.muted) << c.line;
  }
}

TEST_F(SettingsFile, StartUpAppliesTheSoundAndTheSavesKeepItsChanges) {
  Settings s = sample();
  s.sound = SoundChoice{60, 30, true};
  ASSERT_TRUE(writeSettings(path(), s));
  startRememberingSettings(path());
  EXPECT_EQ(headless.musicLevel, 0);  // muted
  EXPECT_EQ(headless.effectsLevel, 0);
  // With the mute lifted the platform gets the two volumes themselves. Nothing here hands the
  // change to the settings code, so the save that follows has to fetch the current sound choice on
  // its own.
  applySoundChoice(SoundChoice{80, 30, false});
  EXPECT_EQ(headless.musicLevel, 80);
  EXPECT_EQ(headless.effectsLevel, 30);
  saveSettingsOnMatchStart();
  EXPECT_EQ(readSettings(path()).sound.music, 80);
  EXPECT_FALSE(readSettings(path()).sound.muted);
  // This change comes after the match-start write, so only the save at exit can bring it into the
  // file.
  applySoundChoice(SoundChoice{80, 0, true});
  saveSettingsAtExit();
  const Settings back = readSettings(path());
  EXPECT_EQ(back.sound.effects, 0);
  EXPECT_TRUE(back.sound.muted);
}

TEST_F(SettingsFile, WritingReplacesTheFileWholeByRenaming) {
  ASSERT_TRUE(writeSettings(path(), Settings{}));
  struct stat before{};
  ASSERT_EQ(stat(path().c_str(), &before), 0);
  // A second name for the old file: writing in place would change it too.
  const std::string oldName = dir + "/quentariso/old";
  ASSERT_EQ(link(path().c_str(), oldName.c_str()), 0);
  ASSERT_TRUE(writeSettings(path(), sample()));
  struct stat after{};
  ASSERT_EQ(stat(path().c_str(), &after), 0);
  // The second name keeps the old inode in use, so the file system cannot give its number to the
  // new file. A different number therefore means a different file took the name.
  EXPECT_NE(after.st_ino, before.st_ino);
  expectSame(readSettings(oldName), Settings{}, "the old file");
  expectSame(readSettings(path()), sample(), "the new file");
  // Nothing is left behind beside it.
  EXPECT_EQ(namesIn(dir + "/quentariso"), (std::set<std::string>{"old", "settings"}));
}

TEST_F(SettingsFile, AFolderThatCannotBeWrittenCostsOneLine) {
  // A file where a folder should be stops even the superuser.
  put(dir + "/blocker", "not a folder");
  const std::string blocked = dir + "/blocker/quentariso/settings";
  // The missing folders would have to be made beneath a plain file, which fails whatever the
  // user's rights. The listing below then shows that the attempt left nothing new in dir.
  std::string err = stderrOf([&] { EXPECT_FALSE(writeSettings(blocked, sample())); });
  EXPECT_EQ(lineCount(err), 1) << err;
  EXPECT_NE(err.find("cannot save the settings in " + blocked), std::string::npos) << err;
  EXPECT_EQ(namesIn(dir), std::set<std::string>{"blocker"});

  // A folder where the file should be: the rename fails after the temporary
  // file is written, and the temporary file goes.
  fs::create_directories(path());
  err = stderrOf([&] { EXPECT_FALSE(writeSettings(path(), sample())); });
  EXPECT_EQ(lineCount(err), 1) << err;
  EXPECT_EQ(namesIn(dir + "/quentariso"), std::set<std::string>{"settings"});
  // Reading that folder is refused in one line too, and gives the defaults.
  Settings got = sample();
  err = stderrOf([&] { got = readSettings(path()); });
  EXPECT_EQ(lineCount(err), 1) << err;
  expectSame(got, Settings{}, "a folder read as settings");

  // A folder without write permission (the superuser writes anyway).
  if (geteuid() != 0) {
    fs::remove_all(dir + "/quentariso");
    fs::create_directories(dir + "/quentariso");
    // With read and execute the folder can still be entered and listed, but no file can be created
    // in it, so the save cannot even start its temporary file.
    fs::permissions(dir + "/quentariso", fs::perms::owner_read | fs::perms::owner_exec);
    err = stderrOf([&] { EXPECT_FALSE(writeSettings(path(), sample())); });
    EXPECT_EQ(lineCount(err), 1) << err;
    // TearDown restores only dir itself, so without this the folder would keep its reduced rights
    // until the removal.
    fs::permissions(dir + "/quentariso", fs::perms::owner_all);
  }
}

TEST_F(SettingsFile, ThePathComesFromTheEnvironment) {
  const char* oldConfig = std::getenv("XDG_CONFIG_HOME");
  const char* oldHome = std::getenv("HOME");
  // Copied into strings because setenv and unsetenv may make the pointers from getenv invalid.
  // Afterwards the pointers serve only to tell a variable that was unset from one that was empty.
  const std::string savedConfig = oldConfig ? oldConfig : "", savedHome = oldHome ? oldHome : "";
  const struct {
    const char* config;  // nullptr: unset
    const char* home;
    const char* expected;
    int messages;
  } cases[] = {
      {"/cfg", "/home/p", "/cfg/quentariso/settings", 0},
      {"", "/home/p", "/home/p/.config/quentariso/settings", 0},
      {"relative/cfg", "/home/p", "/home/p/.config/quentariso/settings", 0},
      {nullptr, "/home/p", "/home/p/.config/quentariso/settings", 0},
      {"/cfg", nullptr, "/cfg/quentariso/settings", 0},
      {nullptr, nullptr, "", 1},
      {"", "", "", 1},
  };
  // A configuration folder that is unset, empty or relative is passed over for .config under HOME.
  // With no usable HOME either, the path is empty and one line on stderr says so; an empty path is
  // what makes start-up remember nothing.
  for (const auto& c : cases) {
    c.config ? setenv("XDG_CONFIG_HOME", c.config, 1) : unsetenv("XDG_CONFIG_HOME");
    c.home ? setenv("HOME", c.home, 1) : unsetenv("HOME");
    std::string got;
    const std::string err = stderrOf([&] { got = settingsPathFromEnvironment(); });
    EXPECT_EQ(got, c.expected);
    EXPECT_EQ(lineCount(err), c.messages) << err;
  }
  // The environment belongs to the whole process, so later tests would see the last case. The
  // checks above are EXPECTs, which do not leave the test on failure, so this point is still
  // reached.
  oldConfig ? setenv("XDG_CONFIG_HOME", savedConfig.c_str(), 1) : unsetenv("XDG_CONFIG_HOME");
  oldHome ? setenv("HOME", savedHome.c_str(), 1) : unsetenv("HOME");
}

TEST_F(SettingsFile, StartUpReadsTheChoicesAndTheCommandLineWinsForTheWindow) {
  Settings s = sample();
  s.window = WindowChoice{900, 500, true};
  ASSERT_TRUE(writeSettings(path(), s));
  const struct {
    int request;
    bool fullscreen;
  } cases[] = {{WindowAsLeft, true}, {WindowWindowed, false}, {WindowFullscreen, true}};
  for (const auto& c : cases) {
    // Each pass starts again without stopping first, so a start has to replace what the one before
    // left. The size comes from the file in all three passes; the request can change only whether
    // the window is full screen, and WindowAsLeft keeps the file's answer.
    startRememberingSettings(path(), c.request);
    EXPECT_TRUE(rememberingSettings());
    // Both sides carry defaults for everything but the setup, so only a difference in the setup
    // can make the texts differ.
    EXPECT_EQ(settingsText({rememberedSetup, {}, {}}), settingsText({s.setup, {}, {}}));
    const WindowChoice w = playerWindow();
    EXPECT_EQ(w.width, 900);
    EXPECT_EQ(w.height, 500);
    EXPECT_EQ(w.fullscreen, c.fullscreen) << c.request;
  }
  // No file exists here, so the size is the default 800 by 480, yet the request for full screen
  // still counts.
  startRememberingSettings(dir + "/none/settings", WindowFullscreen);
  EXPECT_EQ(settingsText({rememberedSetup, playerWindow(), {}}),
            settingsText({SetupChoices{}, WindowChoice{800, 480, true}, {}}));
}

TEST_F(SettingsFile, AMatchStartAndTheEndWriteTheChoices) {
  startRememberingSettings(path());
  EXPECT_FALSE(fs::exists(path()));  // starting writes nothing
  menuMode = 0;
  // Gives the controls 8, 7, 6 and 5, four different values, so that a mix-up in their order would
  // show.
  for (int i = 0; i < 4; ++i) menuControls[i] = 8 - i;
  menuSpeedLimit = 2;
  menuFallingBombs = 1;
  menuSeconds = 120;
  menuGoal = 10;
  menuStrength[1] = StrengthEasy;
  saveSettingsOnMatchStart();
  Settings want;
  want.setup = SetupChoices{0, {8, 7, 6, 5}, 2, 1, 120, 10, {0, StrengthEasy, 0, 0}};
  expectSame(readSettings(path()), want, "after the match start");
  // Starting a match updates the choices held in memory as well as the file; the menu opens with
  // the ones in memory.
  EXPECT_EQ(settingsText({rememberedSetup, {}, {}}), settingsText({want.setup, {}, {}}));

  // The menu has been left; whatever it shows now is not what is kept.
  menuMode = 2;
  choosePlayerWindow(WindowChoice{640, 400, true});
  // The two halves come from different moments: the window is taken as it is now, while the setup
  // is still that of the match start, with mode 0 and not the 2 set above.
  saveSettingsAtExit();
  want.window = WindowChoice{640, 400, true};
  expectSame(readSettings(path()), want, "at the end");
}

TEST_F(SettingsFile, WithoutAFileNothingIsRememberedOrWritten) {
  // An empty path is what settingsPathFromEnvironment gives when it finds no folder. Both saves
  // then do nothing: the menu values set below reach neither rememberedSetup nor the disk.
  startRememberingSettings("");
  EXPECT_FALSE(rememberingSettings());
  menuMode = 0;
  menuSpeedLimit = 6;
  saveSettingsOnMatchStart();
  saveSettingsAtExit();
  EXPECT_EQ(settingsText({rememberedSetup, {}, {}}), settingsText({SetupChoices{}, {}, {}}));
  EXPECT_TRUE(namesIn(dir).empty());
}

// A recording or a replay: the choices follow each match as with a file, so
// the menu after a match opens as it did when recorded, yet no file appears
// and the end leaves the defaults for the next run in the same process.
TEST_F(SettingsFile, InMemoryTheChoicesFollowTheMatchesButNothingIsWritten) {
  // Starts with a real path on purpose: rememberInMemory must replace it, or the two saves below
  // would write a file there.
  startRememberingSettings(path());
  const SetupChoices start{2, {1, 2, 3, 4}, 5, 1, 150};
  rememberInMemory(start);
  EXPECT_TRUE(rememberingSettings());
  EXPECT_EQ(settingsText({rememberedSetup, {}, {}}), settingsText({start, {}, {}}));
  menuMode = 0;
  for (int i = 0; i < 4; ++i) menuControls[i] = 7;
  menuSpeedLimit = 3;
  menuFallingBombs = 0;
  menuSeconds = 90;
  saveSettingsOnMatchStart();
  // In memory the exit save must neither create the file nor disturb the choices the match start
  // has just stored.
  saveSettingsAtExit();
  const SetupChoices after{0, {7, 7, 7, 7}, 3, 0, 90};
  EXPECT_EQ(settingsText({rememberedSetup, {}, {}}), settingsText({after, {}, {}}));
  EXPECT_TRUE(namesIn(dir).empty());
  stopRememberingSettings();
  EXPECT_FALSE(rememberingSettings());
  EXPECT_EQ(settingsText({rememberedSetup, {}, {}}), settingsText({SetupChoices{}, {}, {}}));
}

}  // namespace

namespace {

// These entries have no control in the menu, so a save must carry over what was read at start-up;
// a save built only from the menu and the window would wipe them from the file.
TEST_F(SettingsFile, TheRendezvousIsReadKeptThroughSavesAndWrittenOnlyWhenSet) {
  EXPECT_EQ(settingsText(sample()).find("rendezvous"), std::string::npos);  // none is built in
  Settings got;
  const std::string err = stderrOf([&] {
    got = parseSettings("rendezvous = https://rdv.example.net:8443\nrendezvous_ca = /etc/q/ca.pem\n"
                        "rendezvous = two words\nrendezvous_ca =\n", "s");
  });
  EXPECT_EQ(got.online.rendezvous, "https://rdv.example.net:8443");  // the bad lines keep the good ones
  EXPECT_EQ(got.online.rendezvousCa, "/etc/q/ca.pem");
  EXPECT_EQ(lineCount(err), 1) << err;
  EXPECT_NE(err.find("s:3: rendezvous = 'two words'"), std::string::npos) << err;
  EXPECT_NE(err.find("1 more line"), std::string::npos) << err;

  Settings s = sample();
  s.online = got.online;
  ASSERT_TRUE(writeSettings(path(), s));
  startRememberingSettings(path());
  // Start-up must hold on to the entries, since both saves below rewrite the whole file from
  // memory.
  EXPECT_EQ(rememberedOnlineServers().rendezvous, "https://rdv.example.net:8443");
  saveSettingsOnMatchStart();
  saveSettingsAtExit();
  const Settings back = readSettings(path());
  EXPECT_EQ(back.online.rendezvous, "https://rdv.example.net:8443");
  EXPECT_EQ(back.online.rendezvousCa, "/etc/q/ca.pem");
  stopRememberingSettings();
  // Stopping clears the entries too, so a later run in the same process does not inherit them.
  EXPECT_EQ(rememberedOnlineServers().rendezvous, "");
}

// The player's name for networked play: read when printable and short
// enough, kept through saves, written only when set.
TEST_F(SettingsFile, TheNameIsReadKeptThroughSavesAndWrittenOnlyWhenSet) {
  EXPECT_EQ(settingsText(sample()).find("name ="), std::string::npos);
  Settings got;
  const std::string err = stderrOf([&] {
    got = parseSettings("name = Ada Lovelace\nname = ABCDEFGHIJKLMNOP\nname =\n", "s");
  });
  EXPECT_EQ(got.online.playerName, "Ada Lovelace");
  EXPECT_NE(err.find("s:2: name = 'ABCDEFGHIJKLMNOP'"), std::string::npos) << err;
  Settings s = sample();
  s.online.playerName = got.online.playerName;
  ASSERT_TRUE(writeSettings(path(), s));
  startRememberingSettings(path());
  EXPECT_EQ(rememberedOnlineServers().playerName, "Ada Lovelace");
  // Each save writes the file anew, so the name survives only if it is passed along from start-up
  // both times.
  saveSettingsOnMatchStart();
  saveSettingsAtExit();
  EXPECT_EQ(readSettings(path()).online.playerName, "Ada Lovelace");
  stopRememberingSettings();
}

}  // namespace
