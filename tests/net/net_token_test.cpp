// A machine's token for coming back: kept where only its player can read
// it, read back only from there, and never taken from another's file.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <string>

#include "net/net_token.h"

namespace {

// Runs return tickets and their tokens against the real file system, environment and processes.
// RuntimeDir points XDG_RUNTIME_DIR at a fresh temporary directory, so it has to exist before
// ticketFolder() is asked for the folder; its destructor puts the variable back, unset if it was
// unset, and deletes the directory. Tests then pass that folder through ticketPath() to
// writeTicket() and readTicket(). The environment and the umask belong to the whole process, so
// tests that change them must not run on parallel threads.
struct RuntimeDir {
  std::string path, before;
  bool had = false;
  RuntimeDir() {
    char name[] = "/tmp/quentariso_token.XXXXXX";
    path = mkdtemp(name) ? name : "";
    const char* was = std::getenv("XDG_RUNTIME_DIR");
    had = was != nullptr;
    // Copied before setenv, which may invalidate the pointer getenv returned.
    if (had) before = was;
    setenv("XDG_RUNTIME_DIR", path.c_str(), 1);
  }
  ~RuntimeDir() {
    if (had) setenv("XDG_RUNTIME_DIR", before.c_str(), 1);
    else unsetenv("XDG_RUNTIME_DIR");
    std::system(("rm -rf '" + path + "'").c_str());
  }
};

// Uses EXPECT because a fatal ASSERT can only stand in a function returning void.
ReturnTicket sample() {
  ReturnTicket t;
  t.session = 0xdeadbeef;
  t.machine = 2;
  EXPECT_TRUE(makeToken(t.token));
  return t;
}

// lstat reports on a link itself rather than its target, and the mask drops the file type bits,
// leaving values such as 0600.
mode_t modeOf(const std::string& path) {
  struct stat info {};
  EXPECT_EQ(lstat(path.c_str(), &info), 0) << path;
  return info.st_mode & 0777;
}

TEST(ReturnTicket, IsKeptForThePlayerAloneAndReadBack) {
  RuntimeDir dir;
  const std::string folder = ticketFolder();
  ASSERT_EQ(folder, dir.path + "/quentariso");
  EXPECT_EQ(modeOf(folder), 0700u);
  const std::string path = ticketPath(folder, "10.0.0.1:40150");
  const ReturnTicket t = sample();
  umask(0);  // however permissive the player's mask, the file is the player's alone
  ASSERT_TRUE(writeTicket(path, t));
  umask(022);
  EXPECT_EQ(modeOf(path), 0600u);
  ReturnTicket back;
  ASSERT_TRUE(readTicket(path, back));
  EXPECT_EQ(back.session, t.session);
  EXPECT_EQ(back.machine, t.machine);
  EXPECT_TRUE(sameToken(back.token, t.token));
  EXPECT_EQ(back.keeper, (int)getpid());
  EXPECT_FALSE(keeperGone(back)) << "this program keeps it";
  removeTicket(path);
  EXPECT_FALSE(readTicket(path, back));
}

TEST(ReturnTicket, ANameCannotLeadOutOfTheFolder) {
  RuntimeDir dir;
  const std::string folder = ticketFolder();
  const std::string path = ticketPath(folder, "../../etc/x");
  // The last slash sits right after the folder, so none of those in "../../etc/x" survived into
  // the file name.
  EXPECT_EQ(path.rfind('/'), folder.size()) << path;
  EXPECT_EQ(path.compare(folder.size(), 8, "/return-"), 0) << path;
}

TEST(ReturnTicket, WithoutARuntimeFolderGoesToTmpForThisUserAlone) {
  RuntimeDir dir;
  for (const char* value : {(const char*)nullptr, "relative/dir"}) {
    if (value) setenv("XDG_RUNTIME_DIR", value, 1);
    else unsetenv("XDG_RUNTIME_DIR");
    const std::string folder = ticketFolder();
    EXPECT_EQ(folder, "/tmp/quentariso-" + std::to_string(getuid())) << (value ? value : "unset");
    EXPECT_EQ(modeOf(folder), 0700u);
  }
}

TEST(ReturnTicket, AFolderOpenToOthersIsRefused) {
  RuntimeDir dir;
  ASSERT_EQ(mkdir((dir.path + "/quentariso").c_str(), 0755), 0);
  // mkdir's mode is cut by the umask: under 077 the folder would come out 0700 and not be open to
  // others at all.
  chmod((dir.path + "/quentariso").c_str(), 0755);
  EXPECT_EQ(ticketFolder(), "");
  EXPECT_FALSE(writeTicket(ticketPath(ticketFolder(), "h"), sample()));
}

// The name becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores. The spoiler is a plain function pointer, so its lambda can't capture.
struct Spoiled {
  const char* name;
  void (*spoil)(const std::string& path);
};

class ASpoiledTicket : public testing::TestWithParam<Spoiled> {};

// None of these is read as a ticket.
TEST_P(ASpoiledTicket, IsNotRead) {
  RuntimeDir dir;
  const std::string path = ticketPath(ticketFolder(), "host");
  ASSERT_TRUE(writeTicket(path, sample()));
  GetParam().spoil(path);
  ReturnTicket t;
  EXPECT_FALSE(readTicket(path, t));
}

// Restores mode 0600 so that the text, not the permissions, is what gets the file refused.
void rewrite(const std::string& path, const std::string& text) {
  unlink(path.c_str());
  std::ofstream(path) << text;
  chmod(path.c_str(), 0600);
}

INSTANTIATE_TEST_SUITE_P(
    Files, ASpoiledTicket,
    testing::Values(Spoiled{"readable_by_others", [](const std::string& p) { chmod(p.c_str(), 0644); }},
                    Spoiled{"a_link_to_one",
                            [](const std::string& p) {
                              // The ticket behind the link stays intact, so a reader that followed
                              // links would accept it.
                              rename(p.c_str(), (p + ".real").c_str());
                              symlink((p + ".real").c_str(), p.c_str());
                            }},
                    Spoiled{"a_short_token",
                            [](const std::string& p) { rewrite(p, "quentariso return 0000abcd 2 77 00ff\n"); }},
                    Spoiled{"machine_zero",
                            [](const std::string& p) {
                              rewrite(p, "quentariso return 0000abcd 0 77 " + std::string(32, 'a') + "\n");
                            }},
                    Spoiled{"not_a_ticket", [](const std::string& p) { rewrite(p, "hello\n"); }}),
    [](const testing::TestParamInfo<Spoiled>& p) { return std::string(p.param.name); });

TEST(ReturnToken, IsFreshEachTimeAndComparedWhole) {
  std::set<std::string> seen;
  for (int i = 0; i < 64; ++i) {
    ReturnToken t;
    ASSERT_TRUE(makeToken(t));
    EXPECT_TRUE(hasToken(t));
    // The length is explicit because a token may contain zero bytes.
    seen.insert(std::string((const char*)t.bytes, TokenBytes));
  }
  EXPECT_EQ(seen.size(), 64u);
  ReturnToken a, b;
  ASSERT_TRUE(makeToken(a));
  b = a;
  EXPECT_TRUE(sameToken(a, b));
  // Flips one bit of the last byte, which a comparison that stopped early would miss.
  b.bytes[TokenBytes - 1] ^= 1;
  EXPECT_FALSE(sameToken(a, b));
  EXPECT_FALSE(hasToken(ReturnToken{}));
}

TEST(ReturnTicket, OneWhoseKeeperHasEndedMayBeTakenOver) {
  const pid_t child = fork();
  if (child == 0) _exit(0);
  ASSERT_GT(child, 0);
  // Reaps the child; until then its pid still exists as a zombie.
  waitpid(child, nullptr, 0);
  ReturnTicket t;
  t.keeper = (int)child;
  EXPECT_TRUE(keeperGone(t));
  // The parent is alive but isn't this process, so being alive is enough to count as a keeper.
  t.keeper = (int)getppid();
  EXPECT_FALSE(keeperGone(t)) << "another game still runs with it";
}

}  // namespace
