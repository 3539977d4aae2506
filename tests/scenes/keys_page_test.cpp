// The keys page and the keys as the player has them: the page takes the
// next key for the chosen row, a remapped set drives its fighter, the key
// help names the keys in use, and the options page warns of a shared or
// missing device.
#include <string>

#include "arena/stage.h"
#include "core/key_help.h"
#include "core/screen_words.h"
#include "scene_fixture.h"
#include "scenes/key_lines.h"
#include "scenes/keys_page.h"

namespace {

class KeysPage : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    useKeyMap(defaultKeyMap);
    closeKeysPage();
    offerKeysPage(true);
  }
  void TearDown() override {
    useKeyMap(defaultKeyMap);
    closeKeysPage();
    offerKeysPage(false);
    takePadWordsAsSent(false);
  }

  static void tap(int key, int pad = 0, int bits = 0) { tapInMenu(key, pad, bits); }
};

TEST_F(KeysPage, F2OpensItOnTheOptionsPageOfAGameThatOffersIt) {
  expectOpensOnlyOnAnOfferedOptionsPage([this] { SetUp(); }, offerKeysPage, Key::F2, keysPageOpen);
}

// Z asks for a key; the next one pressed is the row's, and the row that had
// it takes the old one, so no key is ever two rows'. A key no set may use
// leaves the row as it was. Backspace closes the page without sending the
// options page back.
TEST_F(KeysPage, TheNextKeyIsTheChosenRowsAndTheRowThatHadItTakesTheOld) {
  toOptionsPage();
  tap(Key::F2);
  for (int i = 0; i < 4; ++i) tap(Key::Down);  // keyboard 1's bomb
  tap(Key::Z);
  tap(Key::C);  // keyboard 2's bomb
  EXPECT_EQ(keyMap().sets[0].a, Key::C);
  EXPECT_EQ(keyMap().sets[1].a, Key::Z);
  tap(Key::Right);  // keyboard 2's bomb
  tap(Key::Enter);
  tap(Key::Space);  // the game's own: kept as it was
  EXPECT_EQ(keyMap().sets[1].a, Key::Z);
  tap(Key::Enter);
  tap(0x30);  // B
  EXPECT_EQ(keyMap().sets[1].a, 0x30);
  EXPECT_TRUE(keysPageOpen());
  tap(Key::Backspace);
  EXPECT_FALSE(keysPageOpen());
  EXPECT_EQ(phase, MenuOptionsPage);
}

TEST_F(KeysPage, AJoypadRowTakesTheNextButtonOfThatJoypad) {
  toOptionsPage();
  tap(Key::F2);
  for (int i = 0; i < 3; ++i) tap(Key::Right);
  tap(Key::Down);  // joypad 1's punch
  tap(Key::Z);
  tap(-1, 2, PadButton1);  // another joypad's press is not this one's
  EXPECT_EQ(keyMap().pads[0].punch, PadButtonB);
  tap(-1, 1, PadButton1 << 5);  // button 6
  EXPECT_TRUE((keyMap().pads[0] == PadButtons{PadButtonA, 6}));
  tap(Key::Down);  // joypad 2's bomb
  tap(Key::Z);
  tap(-1, 2, PadButton4);  // its punch button: the two change places
  EXPECT_TRUE((keyMap().pads[1] == PadButtons{PadButtonB, PadButtonA}));
  tap(-1, 1, PadButton3);  // joypad 1's back button closes the page
  EXPECT_FALSE(keysPageOpen());
  EXPECT_EQ(phase, MenuOptionsPage);
}

// The input word of a remapped key set and joypad; in a networked match a
// joypad's word has been read by the machine that sent it.
TEST_F(KeysPage, TheControlsReadTheKeysInUse) {
  KeyMap keys = defaultKeyMap;
  keys.sets[1] = {Key::Up, Key::Down, Key::Left, Key::Right, Key::Z, Key::X};
  keys.sets[0] = {Key::W, Key::S, Key::A, Key::D, Key::C, Key::V};
  keys.pads[0] = {1, 2};
  useKeyMap(keys);
  const struct {
    int key, padBits, source;
    bool asSent;
    int word, local;  // readControls, readLocalControls
  } cases[] = {
      {Key::Left, 0, SourceKeys2, false, InputLeft, InputLeft},
      {Key::Left, 0, SourceKeys1, false, 0, 0},
      {Key::C, 0, SourceKeys1, true, InputA, InputA},
      {Key::X, 0, SourceKeys2, false, InputB, InputB},
      {-1, PadButton1, SourcePad1, false, InputA | PadButton1, InputA | PadButton1},
      {-1, PadButton3, SourcePad1, false, 0, 0},
      {-1, PadButton3 | PadUp, SourcePad1, true, InputA | PadUp, PadUp},
  };
  for (const auto& c : cases) {
    for (bool& k : headless.keys) k = false;
    if (c.key >= 0) headless.keys[c.key] = true;
    headless.pads[1] = c.padBits;
    takePadWordsAsSent(c.asSent);
    EXPECT_EQ(readControls(c.source), c.word) << "key " << c.key << " pad " << c.padBits << " source " << c.source;
    EXPECT_EQ(readLocalControls(c.source), c.local) << "key " << c.key << " pad " << c.padBits << " source " << c.source;
  }
}

// A fighter on keyboard 1 walks with its new key and no longer with the old.
TEST_F(KeysPage, ARemappedSetDrivesItsFighterInABattle) {
  const struct {
    int key;
    bool walks;
  } cases[] = {{Key::H, true}, {Key::Right, false}};
  for (const auto& c : cases) {
    SetUp();
    KeyMap keys = defaultKeyMap;
    keys.sets[0].right = Key::H;
    useKeyMap(keys);
    enterScene(2);  // the standard battle
    playerSetup.source[0] = SourceKeys1;
    for (int slot = 1; slot < 4; ++slot) playerSetup.source[slot] = SourceAbsent;
    Player& p = *createFighter(images.zindrop_siro, 0);
    placeAtStartCorner(p);
    pictures.stageTiles = images.stagepanel;
    loadStageLayout(openLayout);
    matchSeconds = 180;
    timeLeft = 100;
    phase = 2;
    phaseTimer = 0;
    const int x = p.x;
    headless.keys[c.key] = true;
    frames(20);
    headless.keys[c.key] = false;
    EXPECT_EQ(p.x > x, c.walks) << "key " << c.key << ": from " << x << " to " << p.x;
  }
}

// With the default keys each built line is the pre-drawn one, so the
// screens may show the picture; a changed set is written out instead.
TEST_F(KeysPage, TheKeyHelpNamesTheKeysInUse) {
  for (int set = 0; set < 3; ++set)
    EXPECT_EQ(std::string(keySetLine(set, defaultKeyMap.sets[set]).text), helpLineWords[set]);
  for (int pad = 0; pad < 4; ++pad)
    EXPECT_EQ(std::string(padLine(pad, defaultKeyMap.pads[pad]).text), helpLineWords[SourcePad1 + pad]);
  EXPECT_EQ(std::string(allPadsLine(defaultKeyMap.pads).text), screenLines[LineHelpPads].words);

  KeyMap keys = defaultKeyMap;
  keys.sets[1] = {0x17, 0x25, 0x24, 0x26, 0x30, 0x31};  // I K J L B N
  keys.pads[2] = {1, 2};
  useKeyMap(keys);
  scene = SceneTitle;
  phase = TitleHelp;
  timeLeft = 1;
  headless.log.clear();
  runFrame();
  std::vector<std::string> texts;
  for (const Recorded& r : headlessCalls(Call::Text)) texts.push_back(r.text);
  const std::vector<std::string> want = {"KEYBOARD 2: I J K L MOVE, B BOMB, N PUNCH",
                                         "JOYPADS 1-4, BOMB/PUNCH BUTTONS: 3/4 3/4 1/2 3/4"};
  EXPECT_EQ(texts, want);
  int strips = 0;
  for (const Recorded& r : headlessCalls(Call::Rect)) {
    for (int set = 0; set < 3; ++set) strips += r.a[6] == images.select && r.a[3] == helpLineY(set) ? 1 << set : 0;
  }
  EXPECT_EQ(strips, 1 | 4) << "keyboards 1 and 3 keep their pictures";
}

TEST_F(KeysPage, TheOptionsPageWarnsOfASharedOrMissingDevice) {
  const struct {
    int controls[4];
    int unplugged;  // joypad, or 0
    const char* warning;
  } cases[] = {
      {{0, 1, 2, 3}, 0, ""},
      {{0, 7, 0, 8}, 0, "FIGHTERS 1 AND 3 BOTH PLAY ON KEYBOARD 1"},
      {{7, 7, 8, 8}, 0, ""},
      {{7, 4, 4, 7}, 0, "FIGHTERS 2 AND 3 BOTH PLAY ON JOYPAD 2"},
      {{0, 1, 7, 5}, 3, "FIGHTER 4: JOYPAD 3 IS NOT PLUGGED IN"},
      {{0, 1, 7, 5}, 2, ""},
  };
  for (const auto& c : cases) {
    for (int i = 0; i < 4; ++i) menuControls[i] = c.controls[i];
    for (int pad = 1; pad <= 4; ++pad) headless.plugged[pad] = pad != c.unplugged;
    EXPECT_EQ(std::string(optionsWarning().text), c.warning);
  }
}

}  // namespace
