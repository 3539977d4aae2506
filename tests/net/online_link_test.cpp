// The game's side of the online helper, against stand-ins: small shell
// programs that print status lines, pause, die or refuse to end.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

#include "net/online_link.h"

namespace {

// A stand-in helper: `body` as a shell program in a file of its own.
struct FakeHelper {
  std::string path;
  explicit FakeHelper(const std::string& body) {
    // mkstemp writes the chosen name over the X's, so this has to be a writable array, and path
    // can be copied only after the call.
    char name[] = "/tmp/quentariso_fake_helper.XXXXXX";
    const int fd = mkstemp(name);
    path = name;
    const std::string text = "#!/bin/sh\n" + body + "\n";
    if (fd >= 0) {
      (void)!write(fd, text.data(), text.size());
      // The file must be closed before it is run: Linux refuses to execute a file that is still
      // open for writing.
      close(fd);
    }
    // mkstemp creates the file without execute permission, and the helper is started as a program
    // by its path.
    chmod(name, 0700);
  }
  // The tests declare the helper before its link, so the link is destroyed first and the file goes
  // last.
  ~FakeHelper() { unlink(path.c_str()); }
};

bool start(OnlineLink& link, const FakeHelper& helper, bool hosting = true) {
  // The array ends in a null pointer, as exec expects, and points into helper.path, so both need
  // only last through the call.
  const char* argv[] = {helper.path.c_str(), nullptr};
  return startOnlineProgram(link, argv, hosting);
}

// Polls until `done` or about five seconds have gone.
template <class Done>
void pollUntil(OnlineLink& link, Done done) {
  // 500 rounds of 10 ms make the five seconds. Running out of time is not reported, so callers
  // check the state they waited for afterwards.
  for (int i = 0; i < 500 && !done(); ++i) {
    pollOnlineLink(link);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

double secondsToStop(OnlineLink& link) {
  const auto t0 = std::chrono::steady_clock::now();
  stopOnlineLink(link);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

TEST(OnlineLink, AHostsLinesAreReadAsTheyComeAlsoWhenALineArrivesInPieces) {
  // "co" arrives without a newline 0.2 seconds before "de ABC234", so the link has to keep the
  // piece until the rest of the line is there. The closing cat keeps the helper alive until its
  // stdin is closed.
  FakeHelper helper(
      "echo 'step rendezvous'; printf 'co'; sleep 0.2; printf 'de ABC234\\n'\n"
      "echo 'guest 1 joined Bo Brown'; echo 'guest 2 joined Cy'; echo 'step checking'\n"
      "echo 'link 1 direct'; echo 'link 2 relay'; echo 'guest 3 joined Di'; echo 'guest 3 left'\n"
      "echo 'step connected'; cat > /dev/null");
  OnlineLink link;
  ASSERT_TRUE(start(link, helper));
  EXPECT_TRUE(onlineLinkRunning(link));
  pollUntil(link, [&] { return link.step == OnlineStep::Connected; });
  ASSERT_EQ(link.step, OnlineStep::Connected);
  EXPECT_STREQ(link.code, "ABC234");
  EXPECT_TRUE(link.guests[1].present && link.guests[1].linked && !link.guests[1].relayed);
  EXPECT_STREQ(link.guests[1].name, "Bo Brown");
  EXPECT_TRUE(link.guests[2].present && link.guests[2].linked && link.guests[2].relayed);
  EXPECT_FALSE(link.guests[3].present);
  // The limit lies well under the three seconds after which a stop sends SIGTERM, so passing means
  // the closed stdin alone was enough.
  EXPECT_LT(secondsToStop(link), 1.5);  // it ends at the end of its stdin
  EXPECT_EQ(link.step, OnlineStep::Ended);
  EXPECT_FALSE(onlineLinkRunning(link));
  EXPECT_EQ(link.toHelper, -1);
  EXPECT_EQ(link.fromHelper, -1);
}

TEST(OnlineLink, AJoinGetsItsBridgeAndAnOverlongLineIsDroppedWhole) {
  const std::string longLine(700, 'x');
  // The long line begins like a real bridge line with a port starting in 4. Were it cut short and
  // read, bridgePort would turn nonzero and end the poll early with the wrong port. The lines
  // after it must still be read.
  FakeHelper helper("echo 'step gathering'; echo 'bridge 4'" + longLine + "; echo 'link 0 relay'\n"
                    "echo 'bridge 40123'; cat > /dev/null");
  OnlineLink link;
  ASSERT_TRUE(start(link, helper, false));
  pollUntil(link, [&] { return link.bridgePort != 0; });
  EXPECT_EQ(link.bridgePort, 40123);
  // The link line is printed before the bridge line, so it has been read by the time the port is
  // known. A joining machine's link is kept at index 0.
  EXPECT_TRUE(link.guests[0].linked && link.guests[0].relayed);
  stopOnlineLink(link);
}

struct FailureCase {
  const char* body;
  const char* word;
  const char* text;  // a piece of the sentence
};

TEST(OnlineLink, AHelperThatFailsOrDiesLeavesAFailedLinkWithWords) {
  // The first four helpers name their error; the last two die without a word and are described by
  // signal or exit status. For no-such-room the link's own sentence, which mentions the invite
  // code, is expected instead of the helper's, and a word without a sentence still gets one.
  const FailureCase cases[] = {
      {"echo 'step rendezvous'; echo 'error room-full That room is full.'; echo 'bridge 5'; exit 1", "room-full",
       "full"},
      {"echo 'error rendezvous-unreachable The rendezvous server cannot be reached.'; exit 1",
       "rendezvous-unreachable", "cannot be reached"},
      {"echo 'error no-such-room No such room.'; exit 1", "no-such-room", "invite code"},
      {"echo 'error odd-word'; exit 1", "odd-word", "stopped"},
      {"echo 'step checking'; kill -9 $$", "helper-ended", "signal 9"},
      {"echo 'step checking'; exit 3", "helper-ended", "exit status 3"},
  };
  for (const FailureCase& c : cases) {
    FakeHelper helper(c.body);
    OnlineLink link;
    ASSERT_TRUE(start(link, helper));
    // Waiting for the helper's end, not just for the failed step, gives the lines printed after
    // the error time to arrive, such as the first case's "bridge 5".
    pollUntil(link, [&] { return !onlineLinkRunning(link); });
    EXPECT_EQ(link.step, OnlineStep::Failed) << c.body;
    EXPECT_STREQ(link.errorWord, c.word) << c.body;
    EXPECT_NE(std::strstr(link.errorText, c.text), nullptr) << c.body << ": " << link.errorText;
    EXPECT_STREQ(onlineStepWords(link), link.errorText);
    EXPECT_EQ(link.bridgePort, 0) << "a line after the failure was read";
    stopOnlineLink(link);
    EXPECT_EQ(link.step, OnlineStep::Failed) << "the stop hid the failure";
  }
}

TEST(OnlineLink, AMissingProgramOrNoRendezvousFailsAtTheStart) {
  OnlineLink link;
  const char* argv[] = {"/nonexistent/quentariso-online", nullptr};
  // The failure is known as soon as the call returns, with no polling needed.
  EXPECT_FALSE(startOnlineProgram(link, argv, true));
  EXPECT_EQ(link.step, OnlineStep::Failed);
  EXPECT_STREQ(link.errorWord, "no-helper");
  EXPECT_FALSE(onlineLinkRunning(link));

  OnlineConfig none;
  EXPECT_FALSE(startOnlineHost(link, none, 40150, "Ann"));
  EXPECT_STREQ(link.errorWord, "no-rendezvous");
  EXPECT_NE(std::strstr(link.errorText, "docs/servers.md"), nullptr);
  EXPECT_FALSE(startOnlineJoin(link, none, "ABC234", "Ann"));
  EXPECT_STREQ(link.errorWord, "no-rendezvous");

  OnlineConfig set;
  std::snprintf(set.rendezvous, sizeof set.rendezvous, "https://127.0.0.1:9");
  // The code has the right length, so it is refused for its characters, and the join fails without
  // the server at that address having to answer.
  EXPECT_FALSE(startOnlineJoin(link, set, "ABC10O", "Ann"));  // checked before anything is sent
  EXPECT_STREQ(link.errorWord, "no-such-room");
  EXPECT_FALSE(link.hosting);
}

TEST(OnlineLink, TypedCodesAreUpperCasedAndCheckedAgainstTheAlphabet) {
  const struct {
    const char* typed;
    const char* code;  // "" when refused
  } cases[] = {{"abc234", "ABC234"}, {"ZZ9988", "ZZ9988"}, {"ABC23", ""},  {"ABC2345", ""},
               {"ABC1O4", ""},       {"abc i4", ""},       {"", ""},       {"ABCDEI", ""}};
  for (const auto& c : cases) {
    // Six characters and the closing zero. The junk shows that a refused code empties the buffer
    // and leaves nothing old in it.
    char out[7] = "junk!";
    EXPECT_EQ(readInviteCode(c.typed, out), c.code[0] != '\0') << c.typed;
    EXPECT_STREQ(out, c.code) << c.typed;
  }
  char out[7];
  EXPECT_FALSE(readInviteCode(nullptr, out));
}

// A helper that does not end with its stdin is asked with SIGTERM after
// three seconds; one that ignores that too is killed two seconds later.
TEST(OnlineLink, TheStopEscalatesToATermAndThenAKill) {
  // exec puts sleep in the shell's place, so the SIGTERM reaches the very process that ignores its
  // stdin.
  FakeHelper deaf("echo 'step rendezvous'; exec sleep 30");
  // An empty trap makes the shell ignore SIGTERM, and the sleeps it starts inherit that, so only
  // the kill ends it.
  FakeHelper stubborn("trap '' TERM; echo 'step rendezvous'; while :; do sleep 0.1; done");
  OnlineLink a, b;
  ASSERT_TRUE(start(a, deaf));
  ASSERT_TRUE(start(b, stubborn));
  // The trap is set before the step line is printed, so once the step is seen the helper is sure
  // to ignore SIGTERM.
  pollUntil(b, [&] { return b.step == OnlineStep::Rendezvous; });
  double stopA = 0, stopB = 0;
  // The two stops run side by side, taking about five seconds together instead of eight. Each
  // thread has its own link, and stopB is read only after the join.
  std::thread other([&] { stopB = secondsToStop(b); });
  stopA = secondsToStop(a);
  other.join();
  // The lower bounds are the three seconds before SIGTERM and the 3 + 2 = 5 before the kill, each
  // less a tenth for timing; the upper ones leave room for a slow machine.
  EXPECT_GE(stopA, 2.9);
  EXPECT_LT(stopA, 4.5);
  EXPECT_GE(stopB, 4.9);
  EXPECT_LT(stopB, 7.0);
  EXPECT_FALSE(onlineLinkRunning(a) || onlineLinkRunning(b));
  // A helper ended by the stop's own signal counts as ended, unlike one that dies by a signal
  // unasked, which leaves the link failed.
  EXPECT_EQ(a.step, OnlineStep::Ended) << a.errorText;
}

}  // namespace
