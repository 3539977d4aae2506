// What the screens show of networked play: the host's options page names
// the machine that plays a fighter and will not let the host change it,
// while without a networked game the page is as it always was; a joined
// machine's waiting page shows whose each fighter is; the match's waiting
// overlay names the slot it waits for; the figures line prints the figures.
//
// With NET_SCREENS_PNG_DIR set, each page is also saved there as a PNG of
// the headless back buffer, to look at.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/key_help.h"
#include "core/net_view.h"
#include "core/net_words.h"
#include "core/screen_words.h"
#include "scene_fixture.h"
#include "scenes/net_screens.h"

namespace {

void savePicture(const char* name) {
  const char* dir = std::getenv("NET_SCREENS_PNG_DIR");
  if (dir == nullptr) return;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, ScreenWidth, ScreenHeight, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(s, nullptr);
  for (int y = 0; y < ScreenHeight; ++y)
    for (int x = 0; x < ScreenWidth; ++x)
      static_cast<uint32_t*>(s->pixels)[y * s->pitch / 4 + x] = 0xFF000000u | headlessPixel(x, y);
  EXPECT_EQ(IMG_SavePNG(s, (std::string(dir) + "/" + name + ".png").c_str()), 0);
  SDL_FreeSurface(s);
}

class NetScreens : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    netView = NetView{};
  }
  void TearDown() override { netView = NetView{}; }

  static bool selectDrawn(int x, int y, int sx, int sy, int w, int h) {
    return rectDrawn(x, y, sx, sy, w, h, images.select);
  }
  static bool wordDrawn(int x, int y, int word, int w = NetWordW) {
    return selectDrawn(x, y, 0, netWordY(word), w, NetWordH);
  }
  // Rectangles of the select sheet drawn at (x, y), whatever part.
  static int selectDrawsAt(int x, int y) {
    int n = 0;
    for (const Recorded& r : headlessCalls(Call::Rect)) n += r.a[6] == images.select && r.a[0] == x && r.a[1] == y;
    return n;
  }
};

// ---- the host's options page --------------------------------------------------

class NetOptions : public NetScreens {
 protected:
  void SetUp() override {
    NetScreens::SetUp();
    enterScene(SceneMenu);
    for (int i = 0; i < 66; ++i) runSetupMenu();
    press(PadButton1);
    ASSERT_EQ(phase, MenuOptionsPage);
    for (int i = 0; i < 60; ++i) runSetupMenu();  // the page slides into place
  }
  static void press(int bits) {
    headless.pads[1] = bits;
    runSetupMenu();
    headless.pads[1] = 0;
    runSetupMenu();
  }
  static void toRow(int row) {
    while (menuRow < row) press(PadDown);
    while (menuRow > row) press(PadUp);
  }
  // Where fighter row r stands now: from where its "1P" marker was drawn.
  static int rowY(int r) {
    for (const Recorded& c : headlessCalls(Call::Rect))
      if (c.a[6] == images.select && c.a[0] == 64 && c.a[2] == MarkerW * r && c.a[3] == MarkerTop)
        return c.a[1] - MarkerLetterDy;
    return -1;
  }
  static void hostWith(std::initializer_list<uint8_t> owners) {
    netView.active = true;
    netView.host = true;
    netView.machine = 0;
    int i = 0;
    for (uint8_t o : owners) netView.owners[i++] = o;
  }
};

TEST_F(NetOptions, ARemoteFighterShowsItsMachineInPlaceOfItsControls) {
  hostWith({0, 2, NetOwnerComputer, 1});
  for (int& source : menuControls) source = 0;
  headless.log.clear();
  frames(1);
  savePicture("net-options");
  const struct {
    int row;
    int word;  // -1: the fighter's own control source, keyboard 1
  } cases[] = {{0, -1}, {1, NetWordMachine3}, {2, -1}, {3, NetWordMachine2}};
  for (const auto& c : cases) {
    const int y = rowY(c.row);
    ASSERT_GE(y, 0);
    const bool remote = c.word >= 0;
    EXPECT_EQ(selectDrawn(448, y, 0, netWordY(c.word), 320, 32), remote) << "row " << c.row;
    EXPECT_EQ(selectDrawn(448, y, 0, 160, 320, 32), !remote) << "row " << c.row;
    EXPECT_EQ(selectDrawsAt(448, y), 1) << "row " << c.row << ": one picture in the value column";
  }
}

// Left and right leave a fighter another machine plays as it is, silently,
// and its key help says where it is played; the host's own fighters and the
// same page without a networked game change as always.
TEST_F(NetOptions, OnlyTheMachineThatPlaysAFighterChangesIt) {
  const struct {
    bool active;
    int row, key;
    bool changes;
  } cases[] = {
      {true, 1, PadLeft, false},  {true, 1, PadRight, false}, {true, 3, PadLeft | PadRight, false},
      {true, 0, PadRight, true},  {true, 2, PadLeft, true},   {false, 1, PadRight, true},
      {false, 3, PadLeft, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("row " + std::to_string(c.row) + (c.active ? " networked" : " alone"));
    hostWith({0, 2, NetOwnerComputer, 1});
    netView.active = c.active;
    for (int& source : menuControls) source = 3;
    toRow(c.row);
    headless.log.clear();
    press(c.key);
    EXPECT_EQ(menuControls[c.row] != 3, c.changes);
    EXPECT_EQ(plays(sounds.ok), c.changes ? 1 : 0);
    const bool elsewhere = c.active && c.row % 2 == 1;
    const int line = elsewhere ? HelpElsewhereLine : menuControls[c.row];
    const int y = rowY(0) + 32 * (lastMenuRow(MenuWithGoal) + 1) + HintBelowRows;
    EXPECT_TRUE(selectDrawn(HintX, y, 0, helpLineY(line), HelpLineW, HelpLineH)) << "help line " << line;
  }
}

// The names written on the options page: its text but the highlighted row's
// own line at the bottom.
std::vector<Recorded> namesWritten() {
  std::vector<Recorded> out;
  for (const Recorded& r : headlessCalls(Call::Text))
    if (r.text != menuRowWords(menuRow)) out.push_back(r);
  return out;
}

// A row another machine plays names that machine's player beside the
// machine; an unnamed machine's row, and the page alone, show no name.
TEST_F(NetOptions, ARemoteFighterShowsItsPlayersName) {
  hostWith({0, 2, NetOwnerComputer, 1});
  std::snprintf(netView.names[0], sizeof netView.names[0], "Hostess");
  std::snprintf(netView.names[2], sizeof netView.names[2], "Ada");
  headless.log.clear();
  frames(1);
  std::vector<Recorded> text = namesWritten();
  ASSERT_EQ(text.size(), 1u);
  EXPECT_EQ(text[0].text, "Ada");
  EXPECT_EQ(text[0].a[0], OptionsNameX);
  EXPECT_EQ(text[0].a[1], rowY(1) + 8);
  netView.active = false;
  headless.log.clear();
  frames(1);
  EXPECT_TRUE(namesWritten().empty());
}

TEST_F(NetOptions, WithoutANetworkedGameTheRowsDrawAsAlways) {
  hostWith({1, 2, 3, 1});
  netView.active = false;
  const int sources[4] = {0, 4, 7, 8};
  for (int r = 0; r < 4; ++r) menuControls[r] = sources[r];
  headless.log.clear();
  runSetupMenu();
  const int expectSy[4] = {160, 320, 288, 256};
  for (int r = 0; r < 4; ++r) {
    EXPECT_TRUE(selectDrawn(448, rowY(r), 0, expectSy[r], 320, 32)) << "row " << r;
    for (const Recorded& c : headlessCalls(Call::Rect))
      EXPECT_FALSE(c.a[6] == images.select && c.a[3] >= NetWordTop && c.a[3] < NetWordEnd)
          << "a word of networked play drawn";
  }
}

// ---- a joined machine's waiting page ------------------------------------------------

TEST_F(NetScreens, TheWaitingPageShowsWhoseEachFighterIs) {
  netView.active = true;
  netView.machine = 2;
  netView.waitingPhase = NetWaitingForStart;
  const uint8_t owners[4] = {0, 2, NetOwnerComputer, NetOwnerNobody};
  for (int i = 0; i < 4; ++i) netView.owners[i] = owners[i];
  headless.log.clear();
  drawNetWaitingPage();
  savePicture("net-waiting-page");
  EXPECT_TRUE(wordDrawn(NetTitleX, NetTitleY, NetWordWaitingForStart));
  const struct {
    int sx, sy;  // the owner's picture
    bool you;
  } rows[4] = {
      {0, netWordY(NetWordHost), false},
      {0, netWordY(NetWordMachine3), true},
      {0, 288, false},  // the computer
      {0, 256, false},  // nobody
  };
  for (int slot = 0; slot < 4; ++slot) {
    const int y = NetRowsY + NetRowStep * slot;
    EXPECT_TRUE(selectDrawn(NetSlotX, y, 32 * slot, 0, 32, 32)) << "slot " << slot << " number";
    EXPECT_TRUE(selectDrawn(NetOwnerX, y, rows[slot].sx, rows[slot].sy, 320, 32)) << "slot " << slot << " owner";
    EXPECT_EQ(wordDrawn(NetYouX, y, NetWordYou, 96), rows[slot].you) << "slot " << slot;
    EXPECT_EQ(selectDrawn(NetMarkX, y, 192, 0, 32, 32), rows[slot].you) << "slot " << slot;
  }
}

TEST_F(NetScreens, TheWaitingPageNamesThePlayerOfEachFighter) {
  netView.active = true;
  netView.machine = 2;
  netView.waitingPhase = NetWaitingForStart;
  const uint8_t owners[4] = {0, 2, 1, NetOwnerComputer};
  for (int i = 0; i < 4; ++i) netView.owners[i] = owners[i];
  std::snprintf(netView.names[0], sizeof netView.names[0], "Hostess");
  std::snprintf(netView.names[2], sizeof netView.names[2], "Me Myself");
  headless.log.clear();
  drawNetWaitingPage();
  const std::vector<Recorded> text = headlessCalls(Call::Text);
  ASSERT_EQ(text.size(), 2u) << "machine 2 has no name, the computer none";
  EXPECT_EQ(text[0].text, "Hostess");
  EXPECT_EQ(text[1].text, "Me Myself");
  EXPECT_EQ(text[0].a[0], NetNameX);
  EXPECT_EQ(text[0].a[1], NetRowsY + 8);
  EXPECT_EQ(text[1].a[1], NetRowsY + NetRowStep + 8);
}

TEST_F(NetScreens, AGoneOrRefusingHostIsAllThePageSays) {
  const struct {
    int phase, word;
  } cases[] = {{NetHostGone, NetWordHostGone}, {NetRefused, NetWordRefused}};
  for (const auto& c : cases) {
    netView.active = true;
    netView.machine = 1;
    netView.owners[1] = 1;
    netView.waitingPhase = c.phase;
    headless.log.clear();
    drawNetWaitingPage();
    if (c.phase == NetHostGone) savePicture("net-host-gone");
    EXPECT_TRUE(wordDrawn(NetTitleX, (ScreenHeight - NetWordH) / 2, c.word)) << "phase " << c.phase;
    int words = 0;
    for (const Recorded& r : headlessCalls(Call::Rect)) words += r.a[6] == images.select;
    EXPECT_EQ(words, 1) << "phase " << c.phase << ": no fighter rows";
  }
}

// Before the host has answered, nothing on the page claims to wait for a
// start: the frame loop's line names the address it is trying to reach.
TEST_F(NetScreens, ThePageReachingForTheHostIsBare) {
  netView.active = true;
  netView.machine = 1;
  netView.waitingPhase = NetReachingHost;
  headless.log.clear();
  drawNetWaitingPage();
  int selects = 0;
  for (const Recorded& r : headlessCalls(Call::Rect)) selects += r.a[6] == images.select;
  EXPECT_EQ(selects, 0);
  EXPECT_EQ(headlessCalls(Call::Stretched).size(), 1u);  // the backdrop
}

// ---- in the match -----------------------------------------------------------------------

TEST_F(NetScreens, TheOverlayNamesTheSlotWaitedFor) {
  for (int slot = -1; slot <= 4; ++slot) {
    headless.log.clear();
    drawNetWaiting(slot);
    const bool shown = slot >= 0 && slot <= 3;
    int selects = 0;
    for (const Recorded& r : headlessCalls(Call::Rect)) selects += r.a[6] == images.select;
    EXPECT_EQ(selects, shown ? 1 : 0) << "slot " << slot;
    if (shown) {
      EXPECT_TRUE(wordDrawn(NetTitleX, (ScreenHeight - NetWordH) / 2, NetWordWaitingFor1 + slot)) << slot;
    }
    EXPECT_EQ(headlessCalls(Call::Stretched).size(), shown ? 1u : 0u) << "the veil, slot " << slot;
  }
}

TEST_F(NetScreens, TheFiguresLineAppearsOnlyWhenAskedFor) {
  for (int& source : menuControls) source = SourceComputer;
  menuMode = 1;
  startChosenMatch();
  frames(400);
  netView.active = true;
  netView.roundTripMs[1] = 104;
  netView.replayedPerSecond = 37;
  netView.framesAhead = 1;
  headless.log.clear();
  drawNetStats();
  EXPECT_TRUE(headlessCalls(Call::Text).empty());
  netView.showStats = true;
  drawNetStats();
  const std::vector<Recorded> text = headlessCalls(Call::Text);
  ASSERT_EQ(text.size(), 1u);
  EXPECT_EQ(text[0].text, "RTT 2:104 MS  REPLAYED 37/S  AHEAD 1");
  EXPECT_GE(text[0].a[1], ScreenHeight / 2) << "the line belongs in a lower corner";
  EXPECT_LE(text[0].a[1] + 16, ScreenHeight);
  drawNetWaiting(2);
  drawNetStats();
  savePicture("net-match-waiting");
}

// The pause names who paused: the machine's player, else its first fighter,
// else the machine; nothing with nobody named or outside networked play.
TEST_F(NetScreens, ThePauseSaysWhoPaused) {
  const struct {
    bool active;
    int pausedBy;
    const char* line;  // nullptr: none
  } cases[] = {
      {true, 1, "PAUSED BY Bo"}, {true, 2, "PAUSED BY 3P"}, {true, 3, "PAUSED BY MACHINE 4"},
      {true, 0, "PAUSED BY 1P"}, {true, -1, nullptr},        {false, 1, nullptr},
  };
  for (const auto& c : cases) {
    netView = NetView{};
    netView.active = c.active;
    const uint8_t owners[4] = {0, 1, 2, NetOwnerComputer};
    for (int i = 0; i < 4; ++i) netView.owners[i] = owners[i];
    std::snprintf(netView.names[1], sizeof netView.names[1], "Bo");
    netView.pausedBy = c.pausedBy;
    headless.log.clear();
    drawPausedBy();
    const std::vector<Recorded> text = headlessCalls(Call::Text);
    ASSERT_EQ(text.size(), c.line ? 1u : 0u) << c.pausedBy;
    if (c.line) {
      EXPECT_EQ(text[0].text, c.line);
    }
  }
}

// The pause menu of a battle draws it, under its own lines.
TEST_F(NetScreens, ThePauseMenuOfANetworkedBattleSaysWhoPaused) {
  for (int& source : menuControls) source = SourceComputer;
  menuMode = 1;
  startChosenMatch();
  frames(300);
  netView.active = true;
  netView.owners[1] = 1;
  netView.pausedBy = 1;
  pauseState = 1;
  headless.log.clear();
  frames(1);
  const std::vector<Recorded> text = headlessCalls(Call::Text);
  ASSERT_EQ(text.size(), 1u);
  EXPECT_EQ(text[0].text, "PAUSED BY 2P");
  EXPECT_EQ(text[0].a[1], PausedByY);
  savePicture("net-paused-by");
}

// Each machine this one talks to with its round trip, machines counted as
// the players count them; never a round trip of -1.
TEST_F(NetScreens, TheFiguresLineGivesEachMachinesRoundTrip) {
  const struct {
    int rtt[4];
    const char* line;
  } cases[] = {
      {{-1, 34, 51, -1}, "RTT 2:34 3:51 MS  REPLAYED 0/S  AHEAD -2"},  // a host of two
      {{12, -1, -1, -1}, "RTT 1:12 MS  REPLAYED 0/S  AHEAD -2"},       // a joined machine
      {{-1, -1, -1, -1}, "RTT --  REPLAYED 0/S  AHEAD -2"},            // nobody else there
      {{-1, 0, 25000, 7}, "RTT 2:0 3:9999 4:7 MS  REPLAYED 0/S  AHEAD -2"},
  };
  netView.active = netView.showStats = true;
  netView.framesAhead = -2;
  for (const auto& c : cases) {
    for (int m = 0; m < 4; ++m) netView.roundTripMs[m] = c.rtt[m];
    headless.log.clear();
    drawNetStats();
    const std::vector<Recorded> text = headlessCalls(Call::Text);
    ASSERT_EQ(text.size(), 1u);
    EXPECT_EQ(text[0].text, c.line);
    EXPECT_LE(text[0].a[0] + NetNameLetterW * (int)text[0].text.size(), ScreenWidth) << "within the line's width";
  }
}

}  // namespace
