// The online pages' keys and words, and the title's online entry: typing a
// code on the keyboard (only the code's alphabet), rubbing out, picking it
// with a joypad, choosing rows and going back; what each page draws.
#include <cstring>
#include <string>
#include <vector>

#include "core/net_view.h"
#include "core/online_view.h"
#include "scene_fixture.h"
#include "scenes/online_pages.h"

namespace {

// Drives the online pages without the frame loop: a test fills onlineView, sets headless keys or
// joypad bits, runs frames and reads the result from the returned ask, from onlineView and from
// the recorded draw calls. Those calls pile up until headless.log is cleared, so the drawing
// helpers below answer for the whole stretch since then, not for the last frame alone.
class OnlinePages : public SceneTest {
 protected:
  // Both views are globals that outlive a test, so a page, code or lobby left by one test would
  // otherwise leak into the next.
  void SetUp() override {
    SceneTest::SetUp();
    onlineView = OnlineView{};
    netView = NetView{};
  }
  void TearDown() override { onlineView = OnlineView{}; }

  // One frame with `key` down, then one with everything up; what was asked.
  static OnlineAsk press(int key) {
    headless.keys[key] = true;
    OnlineAsk ask = runOnlinePage();
    headless.keys[key] = false;
    // The frame with the key up is what lets the same key count as a new press next time; without
    // it a doubled letter or a second Down would be taken as one held key.
    const OnlineAsk after = runOnlinePage();
    return ask != OnlineAskNothing ? ask : after;
  }
  // Unlike press, this reports the frame with the bits down and drops the answer of the release
  // frame.
  static OnlineAsk padPress(int bits) {
    headless.pads[1] = bits;
    OnlineAsk ask = runOnlinePage();
    headless.pads[1] = 0;
    runOnlinePage();
    return ask;
  }
  // Gives back the answer to the last character, since each press overwrites the one before: for
  // "ABC234\n" that is Enter's answer. An empty line gives OnlineAskNothing.
  static OnlineAsk typeLine(const char* typed) {
    OnlineAsk ask = OnlineAskNothing;
    for (const char* c = typed; *c; ++c) {
      if (*c == '<') ask = press(KeyBackspace);
      else if (*c == '\n') ask = press(Key::Enter);
      else ask = press(scanCodeOfCharacter(*c));
    }
    return ask;
  }
  static std::vector<std::string> textsDrawn() {
    std::vector<std::string> out;
    for (const Recorded& r : headlessCalls(Call::Text)) out.push_back(r.text);
    return out;
  }
  // Matches part of a text, so a test can look for an address or a status without knowing the
  // whole line it is written in.
  static bool textShown(const char* part) {
    for (const std::string& t : textsDrawn()) {
      if (t.find(part) != std::string::npos) return true;
    }
    return false;
  }
  // Recognises a word by its row and height on the select sheet; where on the screen it was drawn,
  // and how wide, does not count.
  static bool stripDrawn(int word) {
    for (const Recorded& r : headlessCalls(Call::Rect)) {
      if (r.a[6] == images.select && r.a[3] == onlineWordY(word) && r.a[5] == OnlineWordH) return true;
    }
    return false;
  }
  // The code cells drawn, left to right, as the characters they show ('_' blank).
  static std::string cellsDrawn() {
    std::string out;
    for (const Recorded& r : headlessCalls(Call::Rect)) {
      if (r.a[6] != images.select || r.a[3] < CodeCellTop || r.a[4] != CodeCellW) continue;
      // Turns the place on the sheet back into a cell number, row by row. The division has to come
      // first, as it drops to whole rows: a picture one row down and two cells across is cell
      // CodeCellsPerRow + 2.
      const int cell = (r.a[3] - CodeCellTop) / CodeCellH * CodeCellsPerRow + r.a[2] / CodeCellW;
      // The blank is picked out before the lookup because it stands for no letter of the alphabet.
      out += cell == CodeCellBlank ? '_' : onlineCodeAlphabet[cell];
    }
    return out;
  }
};

TEST_F(OnlinePages, TheCodePageTypesOnlyTheCodesAlphabet) {
  const struct {
    const char* typed;  // '<' Backspace, '\n' Enter
    const char* code;
    OnlineAsk last;
  } cases[] = {
      {"ABC234", "ABC234", OnlineAskNothing},
      {"ABC234\n", "ABC234", OnlineAskJoinCode},
      {"AB0O1I", "AB", OnlineAskNothing},        // 0, O, 1 and I read alike: refused
      {"ABC2345678", "ABC234", OnlineAskNothing},  // six places, no more
      {"ABC<<D", "AD", OnlineAskNothing},
      {"<<A", "A", OnlineAskNothing},              // rubbing out nothing is nothing
      {"ABC23\n", "ABC23", OnlineAskNothing},      // five letters do not join
      {"ZXCVBN", "ZXCVBN", OnlineAskNothing},      // the buttons' keys type here
  };
  for (const auto& c : cases) {
    // A fresh view for each case, so that letters typed in the last one do not fill the six places
    // of this one.
    onlineView = OnlineView{};
    onlineView.page = OnlinePageCode;
    EXPECT_EQ(typeLine(c.typed), c.last) << c.typed;
    EXPECT_STREQ(onlineView.code, c.code) << c.typed;
    // The code's text and its length are separate fields and have to agree after refused letters
    // and rubbing out too.
    EXPECT_EQ(onlineView.length, (int)std::strlen(c.code)) << c.typed;
  }
}

TEST_F(OnlinePages, AJoypadPicksACodeLetterByLetter) {
  onlineView.page = OnlinePageCode;
  padPress(PadUp);    // the first place starts at the alphabet's first letter
  padPress(PadUp);    // and turns on
  EXPECT_STREQ(onlineView.code, "3");
  padPress(PadRight);
  padPress(PadDown);  // a new place from the alphabet's last letter
  EXPECT_STREQ(onlineView.code, "3Z");
  padPress(PadLeft);
  padPress(PadDown);
  padPress(PadDown);  // from 3 to 2, then round to Z
  EXPECT_STREQ(onlineView.code, "ZZ");
  EXPECT_EQ(onlineView.place, 0);
  padPress(PadLeft);  // no place before the first
  EXPECT_EQ(onlineView.place, 0);
  EXPECT_EQ(padPress(PadButton1), OnlineAskNothing) << "two letters do not join";
  // From place 0 the first two presses reach place 2, which is still empty, and the third has to
  // leave it there.
  padPress(PadRight);
  padPress(PadRight);
  padPress(PadRight);
  EXPECT_EQ(onlineView.place, 2) << "no further than the first place not picked yet";
  // Each round fills the empty place with the alphabet's first letter and steps on, so places 2 to
  // 5 become 2222; the last step right already has nowhere to go.
  for (int i = 0; i < 4; ++i) {
    padPress(PadUp);
    padPress(PadRight);
  }
  EXPECT_STREQ(onlineView.code, "ZZ2222");
  padPress(PadRight);
  EXPECT_EQ(onlineView.place, 5) << "no place after the sixth";
  EXPECT_EQ(padPress(PadButton1), OnlineAskJoinCode);
  EXPECT_EQ(padPress(PadButton2), OnlineAskBack);
}

TEST_F(OnlinePages, AHeldKeyActsOnceAndOnlyWhenPressedAgain) {
  onlineView.page = OnlinePageCode;
  headless.keys[scanCodeOfCharacter('A')] = true;
  for (int i = 0; i < 5; ++i) runOnlinePage();
  EXPECT_STREQ(onlineView.code, "A");
}

TEST_F(OnlinePages, TheOnlinePageChoosesAndGoesBack) {
  onlineView.page = OnlinePageChoose;
  onlineView.nearbyCount = 1;
  std::strcpy(onlineView.nearby[0].name, "RIN");
  std::strcpy(onlineView.nearby[0].address, "192.168.1.20");
  onlineView.nearby[0].port = 7777;
  EXPECT_EQ(press(Key::Enter), OnlineAskHost);
  EXPECT_EQ(press(Key::Down), OnlineAskNothing);
  EXPECT_EQ(press(Key::Down), OnlineAskNothing);
  EXPECT_EQ(onlineView.row, 2);
  // Row 2 is the one nearby game, after hosting and joining by code. Z confirms here, while on the
  // code page it types a letter.
  EXPECT_EQ(press(Key::Z), OnlineAskJoinNearby);
  EXPECT_EQ(press(Key::Down), OnlineAskNothing);
  EXPECT_EQ(onlineView.row, 0) << "round from the last row to the first";
  // Up from row 0 goes round to row 2, then to row 1, the code entry.
  EXPECT_EQ(press(Key::Up), OnlineAskNothing);
  EXPECT_EQ(press(Key::Up), OnlineAskNothing);
  // Opening the code page is done by the page itself, so nothing is asked of the caller.
  EXPECT_EQ(press(Key::Enter), OnlineAskNothing);
  EXPECT_EQ(onlineView.page, OnlinePageCode) << "JOIN WITH A CODE opens the code page";
  EXPECT_EQ(press(Key::Escape), OnlineAskBack);
  onlineView.page = OnlinePageChoose;
  EXPECT_EQ(padPress(PadButton2), OnlineAskBack);
}

TEST_F(OnlinePages, TheHostStartsOnlyWhenReadyAndAFailureStaysUntilBack) {
  onlineView.page = OnlinePageHosting;
  EXPECT_EQ(press(Key::Enter), OnlineAskNothing) << "no code yet";
  EXPECT_FALSE(stripDrawn(OnlineWordStart));
  onlineView.ready = true;
  std::strcpy(onlineView.shownCode, "K7M2QX");
  // Drops the frames drawn before the host was ready, so the start strip found below comes from
  // the ready page.
  headless.log.clear();
  EXPECT_EQ(press(Key::Enter), OnlineAskStart);
  EXPECT_TRUE(stripDrawn(OnlineWordStart));
  EXPECT_EQ(press(Key::Escape), OnlineAskBack);
  onlineView.page = OnlinePageFailed;
  // A hundred frames without input show that the failure does not go away by itself in that time.
  for (int i = 0; i < 100; ++i) EXPECT_EQ(runOnlinePage(), OnlineAskNothing);
  EXPECT_EQ(onlineView.page, OnlinePageFailed);
  EXPECT_EQ(press(Key::Enter), OnlineAskBack);
}

TEST_F(OnlinePages, EachPageDrawsItsWords) {
  onlineView.page = OnlinePageChoose;
  drawOnlinePage();
  EXPECT_TRUE(stripDrawn(OnlineWordHost) && stripDrawn(OnlineWordJoin) && stripDrawn(OnlineWordNearby));
  EXPECT_TRUE(textShown("LOOKING FOR GAMES"));
  onlineView.nearbyCount = 1;
  std::strcpy(onlineView.nearby[0].name, "RIN");
  std::strcpy(onlineView.nearby[0].address, "192.168.1.20");
  onlineView.nearby[0].port = 7777;
  // Without this the search line from the first drawing would still be in the log and the check
  // that it is gone would fail.
  headless.log.clear();
  drawOnlinePage();
  EXPECT_TRUE(textShown("RIN") && textShown("192.168.1.20:7777"));
  EXPECT_FALSE(textShown("LOOKING FOR GAMES"));

  onlineView.page = OnlinePageHosting;
  std::strcpy(onlineView.shownCode, "K7M2QX");
  std::strcpy(onlineView.step, "WAITING FOR FRIENDS");
  // The three guests differ in their second and third flags, which choose the words: true and
  // false is a direct join, true and true goes through the relay, false and false is still finding
  // a path.
  onlineView.guests[0] = {true, true, false, "MIO"};
  onlineView.guests[1] = {true, true, true, "TOMO"};
  onlineView.guests[2] = {true, false, false, "AKI"};
  headless.log.clear();
  drawOnlinePage();
  EXPECT_EQ(cellsDrawn(), "K7M2QX");
  EXPECT_TRUE(stripDrawn(OnlineWordInviteCode));
  EXPECT_TRUE(textShown("WAITING FOR FRIENDS"));
  EXPECT_TRUE(textShown("MIO") && textShown("JOINED DIRECTLY"));
  EXPECT_TRUE(textShown("TOMO") && textShown("JOINED THROUGH THE RELAY"));
  EXPECT_TRUE(textShown("AKI") && textShown("FINDING A PATH"));

  onlineView.page = OnlinePageCode;
  std::strcpy(onlineView.code, "AB3");
  // The length is set by hand along with the text because no key was typed to count it. Three
  // letters leave three of the six cells blank.
  onlineView.length = 3;
  headless.log.clear();
  drawOnlinePage();
  EXPECT_EQ(cellsDrawn(), "AB3___");
  EXPECT_TRUE(textShown("NO 0, O, 1 OR I"));
}

// ---- the title's entry ------------------------------------------------------------

class TitleOnline : public OnlinePages {
 protected:
  void SetUp() override {
    // Has to run first: it resets onlineView and would wipe the offer made below.
    OnlinePages::SetUp();
    onlineView.offered = true;
    phase = TitleShow;
    phaseTimer = 400;
  }
  static bool pointerAt(int y) { return rectDrawn(TitlePointerX, y, 192, 0, 32, 32, images.select); }
  // Runs the title scene alone, a frame down and a frame up, so the next tap is a new press.
  static void tap(int key) {
    headless.keys[key] = true;
    runTitleScene();
    headless.keys[key] = false;
    runTitleScene();
  }
};

TEST_F(TitleOnline, DownPointsAtPlayOnlineAndAButtonConfirmsIt) {
  runTitleScene();  // every key up: the pointer moves from now on
  EXPECT_TRUE(rectDrawn(TitleOnlineX, TitleOnlineY, 0, onlineWordY(OnlineWordPlayOnline), OnlineWordW, OnlineWordH,
                        images.select));
  EXPECT_TRUE(pointerAt(TitlePromptY));
  tap(Key::Down);
  EXPECT_EQ(onlineView.titleRow, 1);
  // Leaves just the coming frame in the log, so the pointer is checked where it rests after the
  // move.
  headless.log.clear();
  runTitleScene();
  EXPECT_TRUE(pointerAt(TitleOnlineY));
  tap(Key::Z);
  EXPECT_TRUE(onlineView.asked);
  EXPECT_FLOAT_EQ(timeLeft, 0.0f) << "the local game's hand-over does not start";
  tap(Key::Up);
  EXPECT_EQ(onlineView.titleRow, 0);
}

TEST_F(TitleOnline, TheLocalEntryConfirmsAsBefore) {
  runTitleScene();
  headless.keys[Key::Enter] = true;
  runTitleScene();
  EXPECT_FALSE(onlineView.asked);
  // The hand-over to the local game shows as timeLeft having been raised; the online entry leaves
  // it at zero.
  EXPECT_GE(timeLeft, 1.0f);
}

TEST_F(TitleOnline, NoEntryInANetworkedLobbyOrWhereItIsNotOffered) {
  // The first pass offers the entry inside a networked lobby, the second is alone but without the
  // offer; either condition has to hide it.
  for (int where = 0; where < 2; ++where) {
    onlineView.offered = where == 0;
    netView.active = where == 0;
    // The first pass ends with the hand-over begun, and a timeLeft left over from it would satisfy
    // the second pass's last check by itself.
    timeLeft = 0;
    headless.log.clear();
    runTitleScene();
    EXPECT_FALSE(rectDrawn(TitleOnlineX, TitleOnlineY, 0, onlineWordY(OnlineWordPlayOnline), OnlineWordW,
                           OnlineWordH, images.select));
    headless.keys[Key::Down] = true;  // a direction goes on, as ever
    runTitleScene();
    headless.keys[Key::Down] = false;
    EXPECT_GE(timeLeft, 1.0f) << where;
  }
}

}  // namespace
