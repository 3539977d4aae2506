// The key sets and joypad buttons in the settings file: what is written
// reads back, and a broken or shared set is refused with one line and keeps
// its defaults while every other line still counts.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "fighters/controls.h"
#include "platform/platform.h"
#include "settings/settings.h"
#include "test_files.h"

namespace fs = std::filesystem;

namespace {

// Every set moved, onto keys of every kind the names cover.
KeyMap remapped() {
  KeyMap keys = defaultKeyMap;
  keys.sets[0] = {0x48, 0x50, 0x4B, 0x4D, 0x9D, 0xB8};  // the keypad's arrows, right Ctrl and Alt
  keys.sets[1] = {0x17, 0x25, 0x24, 0x26, 0x27, 0x28};  // I K J L ; ', keyboard 3's that it left
  keys.sets[2] = {Key::W, Key::S, Key::A, Key::D, Key::C, Key::V};  // keyboard 2's, which it left
  keys.pads[1] = {1, 2};
  keys.pads[3] = {12, 11};
  return keys;
}

TEST(SettingsKeys, ARemappedSetRoundTripsThroughTheFile) {
  Settings s;
  s.keys = remapped();
  const std::string text = settingsText(s);
  EXPECT_NE(text.find("keyset2 = i k j l semicolon apostrophe\n"), std::string::npos) << text;
  EXPECT_NE(text.find("joypad4_buttons = 12 11\n"), std::string::npos) << text;
  Settings back;
  EXPECT_EQ(stderrOf([&] { back = parseSettings(text, "test"); }), "");
  EXPECT_TRUE(back.keys == s.keys) << text;
  EXPECT_EQ(settingsText(back), text);
}

// Start-up puts the file's keys in use and the end writes the keys in use;
// a replay plays with the defaults and gives the player's back after.
TEST(SettingsKeys, StartUpUsesTheFilesKeysAndTheEndKeepsThem) {
  std::string folder = testing::TempDir() + "quentariso-keys-XXXXXX";
  ASSERT_NE(mkdtemp(folder.data()), nullptr);
  const std::string path = folder + "/quentariso/settings";
  Settings s;
  s.keys = remapped();
  ASSERT_TRUE(writeSettings(path, s));
  startRememberingSettings(path);
  EXPECT_TRUE(keyMap() == remapped());
  const RememberingNow before = rememberingNow();
  rememberInMemory(SetupChoices{});
  EXPECT_TRUE(keyMap() == defaultKeyMap);
  rememberAgain(before);
  EXPECT_TRUE(keyMap() == remapped());
  KeyMap changed = remapped();
  changed.sets[0].a = Key::Z;
  useKeyMap(changed);
  saveSettingsAtExit();
  EXPECT_TRUE(readSettings(path).keys == changed);
  stopRememberingSettings();
  EXPECT_TRUE(keyMap() == defaultKeyMap);
  fs::remove_all(folder);
}

TEST(SettingsKeys, ABrokenOrSharedSetIsRefusedWithOneLine) {
  const struct {
    const char* line;
    const char* said;  // the stderr line holds this
    int set;           // the set left at its defaults (joypads 3 to 6)
  } cases[] = {
      {"keyset1 = up down left right z", "keyset1 does not name six keys", 0},
      {"keyset1 = up down left right z x q", "keyset1 does not name six keys", 0},
      {"keyset2 = w s a d c banana", "keyset2 'banana' is no key", 1},
      {"keyset2 = w s a d c escape", "'escape' is no key", 1},
      {"keyset2 = w s a d c f1", "'f1' is no key", 1},
      {"keyset3 = o l k semicolon backspace slash", "'backspace' is no key", 2},
      {"keyset3 = o l k semicolon m slash", "'m' is no key", 2},
      {"keyset1 = up down left right z up", "keyset1 names up twice", 0},
      {"keyset1 = w e r t y u", "keyset1 shares w with keyset2", 0},
      {"keyset3 = up i j p n b", "keyset3 shares up with keyset1", 2},
      {"joypad1_buttons = 3 3", "joypad1_buttons gives bomb and punch the same button", 3},
      {"joypad2_buttons = 0 4", "joypad2_buttons is not two buttons", 4},
      {"joypad3_buttons = 3 13", "joypad3_buttons is not two buttons", 5},
      {"joypad4_buttons = 1 2 3", "joypad4_buttons is not two buttons", 6},
  };
  for (const auto& c : cases) {
    // Every set and joypad but the refused one moved, so a refusal that
    // spreads shows too.
    std::string text = "mode = event\n" + std::string(c.line) + "\njoypad2_buttons = 5 6\n";
    if (c.set != 4 && c.set != 6) text = "joypad4_buttons = 7 8\n" + text;
    Settings got;
    const std::string err = stderrOf([&] { got = parseSettings(text, "/x/settings"); });
    EXPECT_EQ(lineCount(err), 1) << c.line << "\n" << err;
    EXPECT_NE(err.find(c.said), std::string::npos) << err;
    EXPECT_NE(err.find("using the default keys for it"), std::string::npos) << err;
    EXPECT_EQ(got.setup.mode, 0) << c.line;
    const bool kept = c.set < 3 ? got.keys.sets[c.set] == defaultKeyMap.sets[c.set]
                                : got.keys.pads[c.set - 3] == defaultKeyMap.pads[c.set - 3];
    EXPECT_TRUE(kept || c.set == 4) << c.line;
    // the other lines still count
    EXPECT_TRUE(c.set == 4 || got.keys.pads[1] == (PadButtons{5, 6})) << c.line;
    EXPECT_TRUE(c.set == 4 || c.set == 6 || got.keys.pads[3] == (PadButtons{7, 8})) << c.line;
  }
}

// A set may take keys another set has left; refusing a set whose defaults
// another took refuses that one too, until no two sets share a key.
TEST(SettingsKeys, SharingIsJudgedOnTheKeysInTheEnd) {
  Settings got;
  std::string err = stderrOf([&] {
    got = parseSettings("keyset2 = i j k l n m\nkeyset3 = w s a d c v\n", "t");
  });
  EXPECT_NE(err.find("'m' is no key"), std::string::npos) << err;
  // keyset2 is refused, so keyset3 (on keyset2's defaults) must go too.
  EXPECT_TRUE(got.keys == defaultKeyMap);
  err = stderrOf([&] { got = parseSettings("keyset2 = i j g h n b\nkeyset3 = w s a d c v\n", "t"); });
  EXPECT_EQ(err, "");
  EXPECT_EQ(got.keys.sets[2].a, Key::C);
}

}  // namespace
