// What a fighter puts on screen, as recorded draw calls.
#include "fighter_fixture.h"
#include "fighters/fighter_draw.h"

namespace {

class FighterDrawTest : public FighterFixture {
 protected:
  void SetUp() override {
    FighterFixture::SetUp();
    images.bomb = fakeImage(256, 256);
    images.WeaponM = fakeImage(256, 64);
    sheet = fakeImage(128, 128);
  }

  // createFighter stores its own picture handle for the slot, so the sheet has to be put in after
  // fighterAt.
  Player& fighter(int x, int y, int facing) {
    Player& p = fighterAt(0, x, y);
    pictures.fighters[0] = sheet;
    p.facing = facing;
    return p;
  }

  // The expected line goes through describeCall like the recorded ones, so both share one format.
  // The last argument, 1, does not appear in the text.
  std::string rect(int x, int y, int sx, int sy, int w, int h, int handle) const {
    Recorded r{Call::Rect, {x, y, sx, sy, w, h, handle, 1}, ""};
    return describeCall(r);
  }
  // The body of a 32 x 32 fighter at animation frame 0.
  std::string body(const Player& p) const {
    // The sheet has one row per facing and one column per animation frame, so facing 2 reads from
    // y 64.
    return rect(p.x, p.y, 0, 32 * p.facing, 32, 32, sheet);
  }

  int sheet = 0;
};

// One picture of a fighter: the walk cycle steps, then the fighter is drawn.
void picture(Player& p) {
  // The step comes first, so the counter a test sets is one behind the picture drawn: -1 draws
  // counter 0.
  stepWalkCycle(p);
  drawFighter(p);
}

// The counter wraps after four frames. With 12 ticks, draws 1 to 11 show frame 0, draw 12 shows
// frame 1 and draw 48 is back at frame 0. Two full loops are drawn for each speed, so the wrap is
// crossed twice.
TEST_F(FighterDrawTest, WalkCycleAdvancesOncePerPicture) {
  for (int ticks : {12, 8}) {
    Player& p = fighter(64, 96, 1);
    p.animTicks = ticks;
    for (int k = 1; k <= 2 * ticks * 4; ++k) {
      headless.log.clear();
      picture(p);
      const int frame = (k % (ticks * 4)) / ticks;
      const std::vector<std::string> expected = {rect(64, 96, 32 * frame, 32, 32, 32, sheet)};
      ASSERT_EQ(describeLog(), expected)
          << "ticks " << ticks << " draw " << k;
    }
  }
}

// A cell larger than the 32 x 32 box hangs over equally on both sides: 100 - (48 - 32) / 2 = 92
// and 200 - (40 - 32) / 2 = 196. The source offset uses the cell's own size, so row 2 begins at
// 80.
TEST_F(FighterDrawTest, OddCellSizesAreCentredOnTheBox) {
  Player& p = fighter(100, 200, 2);
  p.cellWidth = 48;
  p.cellHeight = 40;
  p.animCounter = 12;  // frame 1 after this draw
  picture(p);
  EXPECT_EQ(describeLog(), std::vector<std::string>{rect(92, 196, 48, 80, 48, 40, sheet)});
}

// The counter runs on from 46 to 47 and wraps to 0 at 48, though nothing is drawn. A picture
// handle of 0 counts as no sheet. The log is not cleared in between, so the last check covers all
// three pictures.
TEST_F(FighterDrawTest, DeadOrSheetlessFightersAreNotDrawnButStillAnimate) {
  Player& dead = fighter(64, 96, 0);
  dead.dead = 1;
  dead.animCounter = 46;
  picture(dead);
  EXPECT_EQ(dead.animCounter, 47);
  picture(dead);
  EXPECT_EQ(dead.animCounter, 0);

  Player& blank = fighter(64, 96, 0);
  pictures.fighters[0] = 0;
  picture(blank);
  EXPECT_EQ(blank.animCounter, 1);
  EXPECT_TRUE(headless.log.empty());
}

// The cases fit a blink while hurtTimer mod 4 is 2 or 3: 178 leaves 2 and 179 leaves 3. The timer
// counts down, so a blinking pair of pictures is followed by a plain pair.
TEST_F(FighterDrawTest, HurtBlinkTwoFramesOnTwoOff) {
  struct Case {
    int hurtTimer;
    bool blinks;
  };
  const Case cases[] = {{0, false}, {1, false}, {2, true},    {3, true},
                        {4, false}, {5, false}, {178, true}, {179, true}};
  for (const Case& c : cases) {
    Player& p = fighter(64, 96, 2);
    p.hurtTimer = c.hurtTimer;
    p.animCounter = -1;  // frame 0 after the draw
    headless.log.clear();
    picture(p);
    std::vector<std::string> expected = {body(p)};
    // The blink is a second body laid over the first. The blend mode is put back afterwards, or
    // later drawings would inherit it.
    if (c.blinks) expected.insert(expected.end(), {"blend 3 200", body(p), "blend 0 0"});
    EXPECT_EQ(describeLog(), expected) << "hurtTimer " << c.hurtTimer;
  }
}

// Timer 1 shows the plain body and 6 the flash. Brightness is a drawing state as blending is, so
// both must be restored, or whatever is drawn next would come out red.
TEST_F(FighterDrawTest, InvincibleFlashIsRedAndBlendsBack) {
  Player& p = fighter(64, 96, 3);
  p.animCounter = -1;
  p.invincibleTimer = 1;
  picture(p);
  EXPECT_EQ(describeLog(), std::vector<std::string>{body(p)});

  headless.log.clear();
  p.animCounter = -1;
  p.invincibleTimer = 6;
  picture(p);
  const std::vector<std::string> expected = {body(p), "blend 1 200", "bright 255 0 0", body(p),
                                             "bright 255 255 255", "blend 0 0"};
  EXPECT_EQ(describeLog(), expected);
}

// The hurt overlay comes before the invincible one, and it closes its blend before the next one
// opens. The timers are picked so that both overlays are in their visible phase.
TEST_F(FighterDrawTest, HurtAndInvincibleDrawsTheBodyThreeTimes) {
  Player& p = fighter(64, 96, 0);
  p.animCounter = -1;
  p.hurtTimer = 179;
  p.invincibleTimer = 3;
  picture(p);
  const std::vector<std::string> expected = {
      body(p),       "blend 3 200",     body(p), "blend 0 0",          "blend 1 200",
      "bright 255 0 0", body(p), "bright 255 255 255", "blend 0 0"};
  EXPECT_EQ(describeLog(), expected);
}

// Each weapon is given alone and its overlay is looked for as the last call, after the body. The
// bazooka sits on the fighter's box and the spray 16 pixels higher. The rifle's 64 x 64 cell is
// shifted by facing: for facing 1 it lands at (100 - 32, 200 - 16) = (68, 184).
TEST_F(FighterDrawTest, WeaponOverlaysPerFacing) {
  struct Case {
    int facing;
    int sprayNear, sprayFar;     // spray cell x while animCounter mod 4 < 2, and otherwise
    int rifleSx, rifleDx, rifleDy;
  };
  const Case cases[] = {
      {0, 32, 0, 0, 0, -16},
      {1, 96, 64, 64, -32, -16},
      {2, 160, 128, 128, -24, 0},
      {3, 224, 192, 192, -8, -32},
  };
  const int x = 100, y = 200;
  for (const Case& c : cases) {
    Player& p = fighter(x, y, c.facing);
    p.animCounter = -1;
    p.rockets = 10;
    headless.log.clear();
    picture(p);
    EXPECT_EQ(headless.log.back().a[6], images.bomb);
    EXPECT_EQ(describeCall(headless.log.back()), rect(x, y, 32 * c.facing, 64, 32, 32, images.bomb))
        << "bazooka facing " << c.facing;

    p.rockets = 0;
    p.sprayFuel = 30;
    for (int counter : {4, 5, 6, 7}) {
      // stepWalkCycle adds one before the drawing, so the counter is set one lower. Counters 4 and
      // 5 then show the near cell, 6 and 7 the far one.
      p.animCounter = counter - 1;
      headless.log.clear();
      picture(p);
      const int sx = counter % 4 < 2 ? c.sprayNear : c.sprayFar;
      EXPECT_EQ(describeCall(headless.log.back()), rect(x, y - 16, sx, 224, 32, 32, images.bomb))
          << "spray facing " << c.facing << " counter " << counter;
    }

    p.sprayFuel = 0;
    p.sniperShots = 3;
    headless.log.clear();
    picture(p);
    EXPECT_EQ(describeCall(headless.log.back()),
              rect(x + c.rifleDx, y + c.rifleDy, c.rifleSx, 0, 64, 64, images.WeaponM))
        << "rifle facing " << c.facing;
    // The body and one overlay: the emptied rockets and spray must leave nothing behind.
    EXPECT_EQ(headless.log.size(), 2u);
  }
}

}  // namespace
