// The setup menu's rules that are easy to get wrong: wrapping and clamping
// of values, fresh presses only, and the three match starts.
#include <string>
#include <vector>

#include "arena/stage.h"
#include "core/goal_words.h"
#include "core/key_help.h"
#include "core/screen_words.h"
#include "scene_fixture.h"

namespace {

class Menu : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    enterScene(1);
    for (int i = 0; i < 66; ++i) runSetupMenu();
    ASSERT_EQ(phase, 2);
  }

  // One frame with the buttons held on joypad 1, then one with nothing held.
  static void press(int bits) {
    headless.pads[1] = bits;
    runSetupMenu();
    headless.pads[1] = 0;
    runSetupMenu();
  }

  void toOptions(int mode = 1) {
    while (menuMode < mode) press(PadRight);
    while (menuMode > mode) press(PadLeft);
    press(PadButton1);
    ASSERT_EQ(phase, 3);
  }

  static void toRow(int row) {
    while (menuRow < row) press(PadDown);
    while (menuRow > row) press(PadUp);
  }

  // Starts the match from row 7 and waits out the fade.
  void start() {
    toRow(7);
    press(PadButton2);
    ASSERT_EQ(phase, 4);
    for (int i = 0; i < 100 && scene == 1; ++i) runSetupMenu();
  }
};

TEST_F(Menu, ControlSourcesWrapAroundBothEnds) {
  toOptions();
  const struct {
    int start, key, expected;
  } cases[] = {{0, PadLeft, 8}, {8, PadRight, 0}, {7, PadRight, 8}, {3, PadLeft, 2}};
  for (const auto& c : cases) {
    menuControls[0] = c.start;
    press(c.key);
    EXPECT_EQ(menuControls[0], c.expected) << c.start;
  }
}

TEST_F(Menu, LimitedValuesStayPutButStillSoundOk) {
  toOptions();
  const struct {
    int row;
    int* value;
    int start, key, expected;
  } cases[] = {
      {MenuRowLength, &menuSeconds, 180, PadRight, 180},
      {MenuRowLength, &menuSeconds, 90, PadLeft, 90},
      {MenuRowLength, &menuSeconds, 150, PadRight, 180},
      {MenuRowSpeed, &menuSpeedLimit, 6, PadRight, 6},
      {MenuRowSpeed, &menuSpeedLimit, 1, PadLeft, 1},
      {MenuRowFallingBombs, &menuFallingBombs, 1, PadRight, 0},
      {MenuRowFallingBombs, &menuFallingBombs, 0, PadLeft | PadRight, 0},
      {MenuRowFallingBombs, &menuFallingBombs, 1, PadLeft | PadRight, 1},
      // The goal row: 3, 5, 10, endless, and no further either way.
      {MenuRowGoal, &menuGoal, GoalEndless, PadRight, GoalEndless},
      {MenuRowGoal, &menuGoal, GoalEndless, PadLeft, 10},
      {MenuRowGoal, &menuGoal, 5, PadRight, 10},
      {MenuRowGoal, &menuGoal, 3, PadLeft, 3},
  };
  for (const auto& c : cases) {
    toRow(c.row);
    *c.value = c.start;
    headless.log.clear();
    press(c.key);
    EXPECT_EQ(*c.value, c.expected) << "row " << c.row << " from " << c.start;
    EXPECT_EQ(plays(sounds.ok), c.key == (PadLeft | PadRight) ? 2 : 1);
  }
}

TEST_F(Menu, FullPowerModeShortensTheMatchAndTheOthersRestoreIt) {
  toOptions(2);
  EXPECT_EQ(menuSeconds, 120);
  press(PadButton3);
  EXPECT_EQ(phase, 2);
  EXPECT_EQ(plays(sounds.bombset), 1);
  toOptions(1);
  EXPECT_EQ(menuSeconds, 180);
}

TEST_F(Menu, ModeStopsAtBothEnds) {
  press(PadRight);
  press(PadRight);
  EXPECT_EQ(menuMode, 2);
  for (int i = 0; i < 3; ++i) press(PadLeft);
  EXPECT_EQ(menuMode, 0);
  EXPECT_EQ(plays(sounds.ok), 5);
}

TEST_F(Menu, HeldConfirmDoesNotStartTheMatch) {
  headless.pads[1] = PadButton1;
  runSetupMenu();
  ASSERT_EQ(phase, 3);
  for (int row = 0; row < 7; ++row) {
    headless.pads[1] = PadButton1 | PadDown;
    runSetupMenu();
    headless.pads[1] = PadButton1;
    runSetupMenu();
  }
  EXPECT_EQ(menuRow, 7);
  EXPECT_EQ(phase, 3);
  headless.pads[1] = 0;
  runSetupMenu();
  press(PadButton1);
  EXPECT_EQ(phase, 4);
  EXPECT_EQ(stops(sounds.title), 1);
}

// A networked game's lobby after its match: the options page at once, in
// place, with the choices it had and START highlighted; the key still held
// from the match does not start the next one, a fresh press does.
TEST_F(Menu, TheOptionsPageOpensAtOnceWithItsChoicesAndAHeldKeyWaits) {
  SetupChoices chosen;
  chosen.mode = 2;
  chosen.controls[1] = 5;
  chosen.speedLimit = 6;
  chosen.fallingBombs = 1;
  chosen.seconds = 90;
  enterScene(SceneStandard);
  const int tunesBefore = plays(sounds.title, PlayTune);
  headless.pads[1] = PadButton1;
  openOptionsPage(chosen);
  runSetupMenu();
  EXPECT_EQ(scene, SceneMenu);
  EXPECT_EQ(phase, MenuOptionsPage);
  EXPECT_EQ(menuRow, MenuRowStart);
  EXPECT_EQ(static_cast<int>(menuSlide), 512);  // where the page settles
  const SetupChoices now = menuChoices();
  EXPECT_EQ(now.mode, 2);
  EXPECT_EQ(now.controls[1], 5);
  EXPECT_EQ(now.speedLimit, 6);
  EXPECT_EQ(now.fallingBombs, 1);
  EXPECT_EQ(now.seconds, 90);
  EXPECT_EQ(plays(sounds.title, PlayTune), tunesBefore + 1);
  for (int i = 0; i < 10; ++i) runSetupMenu();
  EXPECT_EQ(phase, MenuOptionsPage) << "the key held from the match started the next";
  headless.pads[1] = 0;
  runSetupMenu();
  press(PadButton1);
  EXPECT_EQ(phase, MenuFadeOut);
}

TEST_F(Menu, CancelAndDownInOneFrameEndOnRowOne) {
  toOptions();
  toRow(3);
  press(PadButton4 | PadDown);
  EXPECT_EQ(phase, 2);
  EXPECT_EQ(menuRow, 1);
}

TEST_F(Menu, StandardStartCreatesChosenFightersAndBuildsTheStage) {
  toOptions();
  menuControls[1] = 8;
  menuSpeedLimit = 6;
  menuFallingBombs = 1;
  start();
  ASSERT_EQ(scene, 2);
  EXPECT_EQ(phase, 0);
  EXPECT_EQ(pauseState, 0);
  EXPECT_EQ(speedLimit, 6);
  EXPECT_EQ(fallingBombs, 0);
  EXPECT_FLOAT_EQ(timeLeft, 180.0f);
  EXPECT_EQ(playerAt(1), nullptr);
  ASSERT_NE(playerAt(3), nullptr);
  EXPECT_EQ(pictures.fighters[3], images.zindrop_aka);
  EXPECT_EQ(playerAt(3)->x, 480);
  EXPECT_EQ(playerAt(3)->y, 416);
  EXPECT_EQ(playerAt(2)->blastRange, 3);
  EXPECT_EQ(pictures.stageTiles, images.stagepanel);
  EXPECT_EQ(stage.tiles[0], TileWall);
  int soft = 0;
  for (int tile : stage.tiles) soft += tile == TileSoft;
  EXPECT_GT(soft, 0);
  EXPECT_EQ(stage.hideCount[8], -1);
  EXPECT_EQ(effectCount(), 0);
}

TEST_F(Menu, AllAbsentStartsAMatchWithoutFighters) {
  toOptions();
  for (int& source : menuControls) source = 8;
  start();
  EXPECT_EQ(scene, 2);
  EXPECT_EQ(fighterCount(), 0);
}

TEST_F(Menu, EventStartUsesItsOwnSheetAndScene) {
  toOptions(0);
  start();
  EXPECT_EQ(scene, 4);
  EXPECT_EQ(pictures.stageTiles, images.stagepanel_veshkor);
  EXPECT_EQ(fighterCount(), 4);
}

TEST_F(Menu, TheStartingFrameDrawsNothing) {
  toOptions();
  toRow(7);
  press(PadButton1);
  for (int i = 0; i < 63; ++i) runSetupMenu();
  ASSERT_EQ(scene, 1);
  headless.log.clear();
  runSetupMenu();
  ASSERT_EQ(scene, 2);
  EXPECT_TRUE(headlessCalls(Call::Rect).empty());
  EXPECT_TRUE(headlessCalls(Call::Stretched).empty());
}

// The veil strength of every fade veil drawn since the log was cleared.
std::vector<int> veilStrengths() {
  std::vector<int> out;
  int param = 0;
  for (const Recorded& r : headless.log) {
    if (r.call == Call::Blend) param = r.a[1];
    if (r.call == Call::Stretched && r.a[8] == images.Title) out.push_back(param);
  }
  return out;
}

TEST_F(Menu, FadeOutStartsFromClearEvenAfterALongStayOnTheOptions) {
  toOptions();
  toRow(7);
  for (int i = 0; i < 200; ++i) runSetupMenu();
  headless.log.clear();
  headless.pads[1] = PadButton1;
  for (int i = 0; i < 65; ++i) {
    runSetupMenu();
    headless.pads[1] = 0;
  }
  ASSERT_EQ(scene, 1);
  std::vector<int> veils = veilStrengths();
  ASSERT_EQ(veils.size(), 65u);
  // No black frame between the options page and the fade.
  for (int i = 0; i < 65; ++i) EXPECT_EQ(veils[i], 4 * i) << "frame " << i;
  runSetupMenu();
  EXPECT_EQ(scene, 2);
}

// The brightness each mode panel was drawn with in the frame just drawn.
std::vector<int> panelBrightness() {
  std::vector<int> out(3, -1);
  int bright = 255;
  for (const Recorded& r : headless.log) {
    if (r.call == Call::Brightness) bright = r.a[0];
    if (r.call == Call::Blend && r.a[0] == BlendSub) bright = -2;
    if (r.call == Call::Blend && r.a[0] == BlendNone && bright == -2) bright = 255;
    const bool panel = r.call == Call::Rect && r.a[6] == images.Title && r.a[3] == 128 && r.a[4] == 192;
    if (panel && out[r.a[2] / 192] == -1) out[r.a[2] / 192] = bright;
  }
  return out;
}

// The chosen mode panel is the bright one with the pointer before it in every
// frame of the page, from its first; the others are darker.
TEST_F(Menu, ChosenModePanelStaysMarkedOnEveryFrame) {
  for (int mode : {0, 1, 2}) {
    SetUp();
    while (menuMode < mode) press(PadRight);
    while (menuMode > mode) press(PadLeft);
    for (int frame = 0; frame < 64; ++frame) {
      headless.log.clear();
      runSetupMenu();
      const int y = static_cast<int>(menuSlide);
      const std::vector<int> bright = panelBrightness();
      for (int other = 0; other < 3; ++other) {
        if (other == mode) continue;
        EXPECT_LT(bright[other], 255) << "mode " << mode << " frame " << frame;
        EXPECT_FALSE(rectDrawn(64 + 240 * other - 40, y + 112, 192, 0, 32, 32, images.select));
      }
      ASSERT_EQ(bright[mode], 255) << "mode " << mode << " frame " << frame;
      ASSERT_TRUE(rectDrawn(64 + 240 * mode - 40, y + 112, 192, 0, 32, 32, images.select))
          << "mode " << mode << " frame " << frame;
    }
  }
}

TEST_F(Menu, EachModeHidesItsOwnItemsUnderTheSoftBlocks) {
  const struct {
    int mode;
    int hidden[16];
  } cases[] = {
      {1, {10, 10, 10, 2, 2, 4, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {0, {12, 12, 8, 2, 2, 4, 1, 0, 12, 2, 0, 0, 0, 0, 0, 1}},
      {2, {}},
  };
  for (const auto& c : cases) {
    SetUp();
    toOptions(c.mode);
    start();
    int hidden[32] = {};
    for (int kind : stage.hiddenItem) {
      if (kind >= 0) ++hidden[kind];
    }
    for (int kind = 0; kind < 32; ++kind) {
      EXPECT_EQ(hidden[kind], kind < 16 ? c.hidden[kind] : 0)
          << "mode " << c.mode << " kind " << kind;
    }
  }
}

// Z or Enter on a computer fighter's row goes easy, normal, hard and round
// again; on any other row of the fighters it changes nothing.
TEST_F(Menu, ZOnAComputersRowChangesItsStrength) {
  toOptions();
  const struct {
    int source, from, key, expected;
  } cases[] = {
      {SourceComputer, StrengthNormal, PadButton1, StrengthHard},
      {SourceComputer, StrengthHard, PadPause, StrengthEasy},
      {SourceComputer, StrengthEasy, PadButton2, StrengthNormal},
      {SourceKeys1, StrengthNormal, PadButton1, StrengthNormal},
      {SourceAbsent, StrengthEasy, PadButton1, StrengthEasy},
  };
  for (const auto& c : cases) {
    toRow(2);
    menuControls[2] = c.source;
    menuStrength[2] = c.from;
    headless.log.clear();
    press(c.key);
    EXPECT_EQ(menuStrength[2], c.expected) << "source " << c.source << " from " << c.from;
    EXPECT_EQ(plays(sounds.ok), c.expected != c.from ? 1 : 0);
    EXPECT_EQ(phase, MenuOptionsPage);
  }
}

// A recording made before the goal row pressed Down past START and Z there,
// and on its page still starts the match; today's page goes on to the goal
// row, where Z starts nothing, and no strength changes on the old page.
TEST_F(Menu, RecordingsFromBeforeTheGoalPressThroughTheirOwnPage) {
  const struct {
    int menuVersion, lastRow, phaseAfterZ;
  } cases[] = {{MenuBeforeGoal, MenuRowStart, MenuFadeOut}, {MenuWithGoal, MenuRowGoal, MenuOptionsPage}};
  for (const auto& c : cases) {
    rememberedSetup.menuVersion = c.menuVersion;
    enterScene(SceneMenu);
    phase = MenuEntry;
    for (int i = 0; i < 66; ++i) runSetupMenu();
    toOptions();
    menuControls[0] = SourceComputer;
    press(PadButton1);
    EXPECT_EQ(menuStrength[0], c.menuVersion == MenuBeforeGoal ? StrengthNormal : StrengthHard);
    for (int i = 0; i < 12; ++i) press(PadDown);
    EXPECT_EQ(menuRow, c.lastRow) << "page " << c.menuVersion;
    press(PadButton1);
    EXPECT_EQ(phase, c.phaseAfterZ) << "page " << c.menuVersion;
  }
  rememberedSetup = SetupChoices{};
}

// The match starts with the page's goal and strengths.
TEST_F(Menu, StartTakesTheGoalAndTheStrengths) {
  toOptions();
  menuGoal = 5;
  menuStrength[1] = StrengthEasy;
  menuStrength[3] = StrengthHard;
  start();
  EXPECT_EQ(tally.goal, 5);
  const int expected[4] = {StrengthNormal, StrengthEasy, StrengthNormal, StrengthHard};
  for (int slot = 0; slot < 4; ++slot) EXPECT_EQ(playerSetup.strength[slot], expected[slot]) << slot;
}

bool helpStrip(const Recorded& r) {
  return r.a[6] == images.select &&
         ((r.a[3] >= HelpLineTop && r.a[3] < helpLineY(HelpLineCount)) || r.a[3] == ComputerHelpY);
}

// The strips of key help drawn since the log was cleared: rectangles of
// the select sheet from under its labels.
std::vector<Recorded> helpDrawn() {
  std::vector<Recorded> out;
  for (const Recorded& r : headlessCalls(Call::Rect))
    if (helpStrip(r)) out.push_back(r);
  return out;
}

TEST_F(Menu, KeyHelpShowsTheLineOfTheHighlightedRow) {
  runSetupMenu();
  EXPECT_TRUE(helpDrawn().empty()) << "the mode page has no rows to explain";
  toOptions();
  // A computer's row says how its strength changes.
  const struct {
    int row, source, sy;
  } cases[] = {
      {0, 0, helpLineY(0)}, {1, 1, helpLineY(1)}, {2, 2, helpLineY(2)}, {3, 3, helpLineY(3)},
      {0, 6, helpLineY(6)}, {1, 7, ComputerHelpY}, {3, 8, helpLineY(8)},
      {MenuRowSpeed, 0, helpLineY(HelpSettingsLine)}, {MenuRowFallingBombs, 0, helpLineY(HelpSettingsLine)},
      {MenuRowLength, 0, helpLineY(HelpSettingsLine)}, {MenuRowStart, 0, helpLineY(HelpStartLine)},
      {MenuRowGoal, 0, helpLineY(HelpSettingsLine)},
  };
  for (const auto& c : cases) {
    toRow(c.row);
    if (c.row <= 3) menuControls[c.row] = c.source;
    headless.log.clear();
    runSetupMenu();
    const std::vector<Recorded> help = helpDrawn();
    ASSERT_EQ(help.size(), 1u) << "row " << c.row;
    EXPECT_EQ(help[0].a[2], 0);
    EXPECT_EQ(help[0].a[3], c.sy) << "row " << c.row << " source " << c.source;
    EXPECT_EQ(help[0].a[4], HelpLineW);
    EXPECT_EQ(help[0].a[5], HelpLineH);
    const std::vector<Recorded> text = headlessCalls(Call::Text);
    ASSERT_EQ(text.size(), 1u) << "only the row's own line is text";
    EXPECT_EQ(text[0].text, menuRowWords(c.row));
  }
}

TEST_F(Menu, KeyHelpFollowsAChangedSource) {
  toOptions();
  toRow(1);
  menuControls[1] = 7;
  press(PadRight);
  ASSERT_EQ(menuControls[1], 8);
  headless.log.clear();
  runSetupMenu();
  ASSERT_EQ(helpDrawn().size(), 1u);
  EXPECT_EQ(helpDrawn()[0].a[3], helpLineY(SourceAbsent));
}

// On the settled page the help stays on the screen and off every picture
// of the menu, whichever row it explains.
TEST_F(Menu, KeyHelpLiesInTheFreeSpaceUnderTheRows) {
  toOptions();
  for (int r = 0; r < 4; ++r) menuControls[r] = 3 + r;
  for (int i = 0; i < 60; ++i) runSetupMenu();
  for (int row = 0; row <= MenuRowGoal; ++row) {
    toRow(row);
    headless.log.clear();
    runSetupMenu();
    const std::vector<Recorded> help = helpDrawn();
    ASSERT_EQ(help.size(), 1u);
    const int x = help[0].a[0], y = help[0].a[1], w = help[0].a[4], h = help[0].a[5];
    EXPECT_GE(x, 0);
    EXPECT_GE(y, 0);
    EXPECT_LE(x + w, ScreenWidth);
    EXPECT_LE(y + h, ScreenHeight);
    for (const Recorded& r : headlessCalls(Call::Rect)) {
      if (r.a[6] != images.select && r.a[6] != images.Title) continue;
      if (helpStrip(r)) continue;
      const bool apart = r.a[0] + r.a[4] <= x || x + w <= r.a[0] || r.a[1] + r.a[5] <= y || y + h <= r.a[1];
      EXPECT_TRUE(apart) << "row " << row << ": help over the picture at " << r.a[0] << "," << r.a[1];
    }
  }
}

// Each row says at the page's bottom, in one line of text, what it does: the
// line begins with the row's name as the row shows it, no two rows share a
// line, and it sits whole on the screen under the key help.
TEST_F(Menu, EachRowSaysWhatItDoesAtTheBottom) {
  toOptions();
  for (int i = 0; i < 60; ++i) runSetupMenu();
  const struct {
    int row;
    const char* name;
  } cases[] = {
      {0, "1P: "}, {1, "2P: "}, {2, "3P: "}, {3, "4P: "},
      {MenuRowSpeed, "SPEED LIMIT: "}, {MenuRowFallingBombs, "FALLING BOMBS: "},
      {MenuRowLength, "MATCH LENGTH: "}, {MenuRowStart, "START!: "}, {MenuRowGoal, "MATCH GOAL: "},
  };
  std::vector<std::string> seen;
  for (const auto& c : cases) {
    toRow(c.row);
    headless.log.clear();
    runSetupMenu();
    const std::vector<Recorded> text = headlessCalls(Call::Text);
    ASSERT_EQ(text.size(), 1u) << "row " << c.row;
    const std::string& line = text[0].text;
    EXPECT_EQ(line.rfind(c.name, 0), 0u) << "row " << c.row << ": " << line;
    EXPECT_GT(line.size(), std::string(c.name).size() + 8) << "row " << c.row << " says what it does";
    for (const std::string& other : seen) EXPECT_NE(line, other) << "row " << c.row;
    seen.push_back(line);
    const int x = text[0].a[0], y = text[0].a[1];
    const int width = RowWordsPitch * static_cast<int>(line.size());
    EXPECT_GE(x, 8) << line;
    EXPECT_LE(x + width, ScreenWidth - 8) << line;
    EXPECT_NEAR(x + width / 2, ScreenWidth / 2, RowWordsPitch) << "centred: " << line;
    ASSERT_EQ(helpDrawn().size(), 1u);
    EXPECT_GE(y, helpDrawn()[0].a[1] + HelpLineH) << "under the key help: " << line;
    EXPECT_LE(y + 16, ScreenHeight) << line;
  }
  EXPECT_STREQ(menuRowWords(-1), "");
  EXPECT_STREQ(menuRowWords(MenuRowGoal + 1), "");
}

// The mode page has no rows, and says nothing of them.
TEST_F(Menu, ModePageWritesNoRowLine) {
  for (int i = 0; i < 30; ++i) runSetupMenu();
  headless.log.clear();
  runSetupMenu();
  EXPECT_TRUE(headlessCalls(Call::Text).empty());
}

TEST_F(Menu, OptionRowsShowTheirValues) {
  toOptions();
  menuControls[2] = 5;  // joypad 3
  menuSpeedLimit = 5;
  menuSeconds = 90;
  for (int i = 0; i < 60; ++i) runSetupMenu();  // the rows settle at y = 128
  headless.log.clear();
  runSetupMenu();
  const int y = static_cast<int>(menuSlide) - 384;
  EXPECT_TRUE(rectDrawn(448, y + 64, 0, 320, 320, 32, images.select));
  EXPECT_TRUE(rectDrawn(528, y + 64, 64, 0, 32, 32, images.select));
  EXPECT_TRUE(rectDrawn(448, y + 128, 384, 0, 32, 32, images.select));
  EXPECT_TRUE(rectDrawn(448, y + 192, 288, 352, 32, 32, images.select));
  EXPECT_TRUE(rectDrawn(480, y + 192, 0, 352, 32, 32, images.select));
  EXPECT_FALSE(rectDrawn(512, y + 192, 0, 352, 32, 32, images.select));
  EXPECT_TRUE(rectDrawn(448, y + 160, 224, 0, 64, 32, images.select));
}

}  // namespace

namespace {

// Enter confirms on every page of the menu as Z does: the mode page picks the
// mode, the options page starts the match from its start row and nowhere
// else. Enter is the keyboard's pause bit.
TEST_F(Menu, EnterConfirmsOnEveryPage) {
  const struct {
    int mode, row;   // row -1: on the mode page
    int phaseAfter;
  } cases[] = {
      {0, -1, MenuOptionsPage}, {2, -1, MenuOptionsPage}, {1, MenuRowStart, MenuFadeOut},
      {1, MenuRowLength, MenuOptionsPage}, {1, 0, MenuOptionsPage},
  };
  for (const auto& c : cases) {
    SetUp();
    if (c.row < 0) {
      while (menuMode < c.mode) press(PadRight);
      while (menuMode > c.mode) press(PadLeft);
    } else {
      toOptions(c.mode);
      toRow(c.row);
    }
    const int secondsBefore = menuSeconds;
    headless.keys[Key::Enter] = true;
    runSetupMenu();
    headless.keys[Key::Enter] = false;
    EXPECT_EQ(phase, c.phaseAfter) << "mode " << c.mode << " row " << c.row;
    EXPECT_EQ(menuSeconds, secondsBefore) << "mode " << c.mode << " row " << c.row;
  }
}

// A length chosen on the options page stays when the player goes back to
// the mode page and comes again with the same mode; another mode brings its
// own length, and the first mode's the remembered one again.
TEST_F(Menu, GoingBackKeepsTheChosenLengthOfTheSameMode) {
  const struct {
    int lengthPresses;  // left presses on the length row: 30 seconds each
    int otherMode;      // -1: straight back to the same mode
    int expected;
  } cases[] = {
      {2, -1, 120}, {1, -1, 150}, {0, -1, 180}, {3, 2, 180}, {3, 0, 180},
  };
  for (const auto& c : cases) {
    SetUp();
    toOptions(1);
    toRow(MenuRowLength);
    for (int i = 0; i < c.lengthPresses; ++i) press(PadLeft);
    press(PadButton3);
    ASSERT_EQ(phase, MenuModePage);
    if (c.otherMode >= 0) {
      toOptions(c.otherMode);
      EXPECT_EQ(menuSeconds, c.otherMode == 2 ? 120 : 180) << "the length of mode " << c.otherMode;
      press(PadButton3);
    }
    toOptions(1);
    EXPECT_EQ(menuSeconds, c.expected) << c.lengthPresses << " presses, by mode " << c.otherMode;
    start();
    EXPECT_FLOAT_EQ(matchSeconds, float(c.expected));
  }
}

// The fighter rows name each fighter in its own colour: the marker pictures
// of the arena, without their pointer.
TEST_F(Menu, FighterRowsShowTheMarkerOfEachFighter) {
  toOptions();
  for (int i = 0; i < 80; ++i) runSetupMenu();
  headless.log.clear();
  runSetupMenu();
  const int top = static_cast<int>(menuSlide) - 384;
  for (int r = 0; r < 4; ++r)
    EXPECT_TRUE(rectDrawn(64, top + 32 * r + MarkerLetterDy, MarkerW * r, MarkerTop, MarkerW, MarkerLetterH, images.select))
        << "row " << r;
}

// The mode page's keys show under the panels and go with them.
TEST_F(Menu, ModePageShowsItsKeyLine) {
  for (int i = 0; i < 80; ++i) runSetupMenu();
  headless.log.clear();
  runSetupMenu();
  const int y = static_cast<int>(menuSlide) + ModeKeysBelowTop;
  EXPECT_GE(y, 400);
  EXPECT_TRUE(rectDrawn(ModeKeysX, y, 0, screenLineY(LineModeKeys), ScreenLineW, ScreenLineH, images.select));
}

}  // namespace

// No fighter's key sends the options page back by surprise: once keyboard
// 2's left and bomb (A and C) did. Backspace and the joypad's buttons 3 and
// 4 go back.
TEST_F(Menu, BackComesFromNoFightersKey) {
  toOptions();
  for (const KeySet& set : defaultKeyMap.sets) {
    for (int action = 0; action < KeyActions; ++action) {
      const int key = keyOfAction(set, action);
      headless.keys[key] = true;
      runSetupMenu();
      headless.keys[key] = false;
      runSetupMenu();
      EXPECT_EQ(phase, MenuOptionsPage) << "key " << key;
      toRow(0);
    }
  }
  const struct {
    int key, bits;
  } backs[] = {{Key::Backspace, 0}, {-1, PadButton3}, {-1, PadButton4}};
  for (const auto& b : backs) {
    if (b.key >= 0) headless.keys[b.key] = true;
    headless.pads[1] = b.bits;
    runSetupMenu();
    if (b.key >= 0) headless.keys[b.key] = false;
    headless.pads[1] = 0;
    runSetupMenu();
    EXPECT_EQ(phase, MenuModePage) << "key " << b.key << ", buttons " << b.bits;
    toOptions();
  }
}

// A recording made before plays with the back it was made with: there C and
// A went back too.
TEST_F(Menu, RecordingsMadeBeforeGoBackAsTheyWereMade) {
  const struct {
    int menuVersion, key;
    bool back;
  } cases[] = {
      {MenuOwnBack, Key::C, false}, {MenuOwnBack, Key::A, false},   {MenuWithGoal, Key::C, true},
      {MenuWithGoal, Key::A, true}, {MenuBeforeGoal, Key::C, true},
  };
  for (const auto& c : cases) {
    SetUp();
    rememberedSetup.menuVersion = c.menuVersion;
    toOptions();
    headless.keys[c.key] = true;
    runSetupMenu();
    headless.keys[c.key] = false;
    runSetupMenu();
    EXPECT_EQ(phase, c.back ? MenuModePage : MenuOptionsPage) << "page " << c.menuVersion << ", key " << c.key;
  }
  rememberedSetup = SetupChoices{};
}
