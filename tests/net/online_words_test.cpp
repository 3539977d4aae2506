// What the online pages say of a link: each step in words, who has joined
// and how, and each failure in words a player understands, on a page that
// stays until the player goes back.
#include <cstring>
#include <string>

#include "core/online_view.h"
#include "net/online_pages.h"
#include "scenes/online_pages.h"
#include "scenes/scene_fixture.h"

namespace {

// Feeds hand-made link states to the online pages and checks what the player would read. A test
// fills an OnlineLink, showOnlineLink carries it into the global onlineView, and drawOnlinePage
// draws from there into the headless log, where textsDrawn picks up the words. Since onlineView
// outlives a test, the fixture resets it before and after each one. The log must be cleared before
// each draw, or words from an earlier page could satisfy a search.
class OnlineWords : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    onlineView = OnlineView{};
  }
  void TearDown() override { onlineView = OnlineView{}; }
  // Each recorded text ends in a newline, so a phrase is found only when one draw call holds all
  // of it, not when two neighbours happen to join up.
  static std::string textsDrawn() {
    std::string all;
    for (const Recorded& r : headlessCalls(Call::Text)) all += r.text + "\n";
    return all;
  }
};

TEST_F(OnlineWords, EachFailureSaysWhatWentWrongAndWhatToDo) {
  const struct {
    const char* word;
    const char* says;
    const char* hint;
  } cases[] = {
      {"no-rendezvous", "NO RENDEZVOUS IS SET", "\"ONLINE PLAY\" SECTION"},
      {"rendezvous-unreachable", "CANNOT BE REACHED", "INTERNET CONNECTION"},
      {"no-such-room", "WRONG, OR IT HAS EXPIRED", "CHECK THE CODE"},
      {"room-full", "THAT GAME IS FULL", "HOST"},
      {"link-failed", "NOT EVEN THROUGH THE RELAY", "ANOTHER"},
      {"bad-certificate", "CERTIFICATE", "--rendezvous-ca"},
      {"slow-down", "TOO MANY TRIES", "WAIT A MINUTE"},
      {"no-helper", "HELPER PROGRAM", "QUENTARISO-ONLINE"},
      {"something-new", "THE HELPER'S OWN SENTENCE.", "TRY AGAIN"},
  };
  for (const auto& c : cases) {
    OnlineLink link;
    link.step = OnlineStep::Failed;
    std::strcpy(link.errorWord, c.word);
    // The same sentence goes with every word, but only the last row, whose word has no text of its
    // own, expects to see it, in capitals.
    std::strcpy(link.errorText, "The helper's own sentence.");
    // The round before left the page at Failed, so it is set back here; otherwise the page check
    // below would pass without showOnlineLink changing anything.
    onlineView.page = OnlinePageHosting;
    showOnlineLink(link, onlineView);
    EXPECT_EQ(onlineView.page, OnlinePageFailed) << c.word;
    headless.log.clear();
    drawOnlinePage();
    const std::string shown = textsDrawn();
    EXPECT_NE(shown.find(c.says), std::string::npos) << c.word << ":\n" << shown;
    EXPECT_NE(shown.find(c.hint), std::string::npos) << c.word << ":\n" << shown;
    EXPECT_NE(shown.find("GOES BACK"), std::string::npos) << c.word;
  }
}

TEST_F(OnlineWords, TheHostPageFollowsTheLinkStepByStep) {
  OnlineLink link;
  link.hosting = true;
  // Rendezvous comes twice because the step alone does not decide the words: without a code the
  // page is still reaching out and not ready, with one it waits for friends and is ready.
  const struct {
    OnlineStep step;
    const char* code;
    const char* says;
    bool ready;
  } cases[] = {
      {OnlineStep::Starting, "", "STARTING ONLINE PLAY", false},
      {OnlineStep::Rendezvous, "", "REACHING THE RENDEZVOUS", false},
      {OnlineStep::Rendezvous, "K7M2QX", "WAITING FOR FRIENDS", true},
      {OnlineStep::Checking, "K7M2QX", "FINDING A PATH", true},
  };
  for (const auto& c : cases) {
    link.step = c.step;
    std::strcpy(link.code, c.code);
    onlineView.page = OnlinePageHosting;
    showOnlineLink(link, onlineView);
    headless.log.clear();
    drawOnlinePage();
    EXPECT_NE(textsDrawn().find(c.says), std::string::npos) << c.says;
    EXPECT_EQ(onlineView.ready, c.ready) << c.says;
    EXPECT_STREQ(onlineView.shownCode, c.code);
  }
}

TEST_F(OnlineWords, GuestsShowInMemberOrderWithTheirPaths) {
  OnlineLink link;
  link.hosting = true;
  link.step = OnlineStep::Connected;
  // Filled out of order and with slot 0 left empty: the view packs those present by slot, so slot
  // 1 lands at 0 and slot 2 at 1.
  link.guests[2] = {true, true, true, "TOMO"};
  link.guests[1] = {true, true, false, "MIO"};
  link.guests[3] = {false, false, false, "GONE"};
  showOnlineLink(link, onlineView);
  EXPECT_STREQ(onlineView.guests[0].name, "MIO");
  EXPECT_FALSE(onlineView.guests[0].relayed);
  EXPECT_STREQ(onlineView.guests[1].name, "TOMO");
  EXPECT_TRUE(onlineView.guests[1].relayed);
  EXPECT_FALSE(onlineView.guests[2].present) << "a guest who left is not shown";
}

}  // namespace
