// The player's settings file is never lost and never costs more than a line:
// a file the game cannot read is left as it is, odd files in its place are
// refused at once, a file of garbage is one line on stderr, and the game
// makes no folder above the player's own configuration folder.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "settings/settings.h"
#include "test_files.h"
#include "scenes/menu.h"

namespace fs = std::filesystem;

namespace {

// A whole run of the game as far as the settings go: start-up, a match
// started from the menu, the end.
void playARun(const std::string& path) {
  startRememberingSettings(path);
  menuSpeedLimit = 2;
  saveSettingsOnMatchStart();
  saveSettingsAtExit();
  stopRememberingSettings();
  menuSpeedLimit = SetupChoices{}.speedLimit;
}

class SettingsSafety : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string folder = testing::TempDir() + "quentariso-safety-XXXXXX";
    ASSERT_NE(mkdtemp(folder.data()), nullptr);
    dir = folder;
    fs::create_directories(dir + "/quentariso");
  }
  void TearDown() override {
    stopRememberingSettings();
    fs::remove_all(dir);
  }
  std::string path() const { return dir + "/quentariso/settings"; }
  std::string dir;
};

// The file belongs to someone else and cannot be read; the folder can be
// written, so only the game's own restraint keeps the file as it was. The
// superuser reads everything, so the run then happens in a child process
// that has given up being the superuser.
TEST_F(SettingsSafety, AFileThatCannotBeReadIsNeverWrittenOver) {
  const std::string kept = "# the player's own\nspeed_limit = 6\n";
  std::ofstream(path()) << kept;
  chmod(path().c_str(), 0);
  if (geteuid() == 0) {
    chmod(dir.c_str(), 0777);
    chmod((dir + "/quentariso").c_str(), 0777);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      if (setgid(65534) != 0 || setuid(65534) != 0) _exit(3);
      bool readable = true;
      readSettings(path(), &readable);
      if (readable) _exit(4);
      playARun(path());
      _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
  } else {
    const std::string said = stderrOf([&] { playARun(path()); });
    EXPECT_EQ(lineCount(said), 1) << said;
    EXPECT_NE(said.find("leaving the file as it is"), std::string::npos) << said;
  }
  chmod(path().c_str(), 0600);
  EXPECT_EQ(fileText(path()), kept);
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir + "/quentariso")) {
    names.insert(entry.path().filename().string());
  }
  EXPECT_EQ(names, std::set<std::string>{"settings"});
}

TEST_F(SettingsSafety, OddFilesInItsPlaceAreRefusedAtOnceAndKept) {
  const std::string fifo = dir + "/pipe", sparse = dir + "/sparse", garbage = dir + "/garbage";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  int fd = open(sparse.c_str(), O_WRONLY | O_CREAT, 0600);
  ASSERT_EQ(ftruncate(fd, 2LL << 30), 0);
  close(fd);
  std::string junk(20 << 20, '\0');
  uint32_t r = 7;
  for (char& c : junk) {
    r = r * 1664525u + 1013904223u;
    c = (char)(r >> 24);
  }
  std::ofstream(garbage, std::ios::binary) << junk;
  const struct {
    std::string path;
    const char* why;
  } cases[] = {
      {fifo, "not a plain file"},
      {"/dev/zero", "not a plain file"},
      {sparse, "too large for a settings file"},
      {garbage, "too large for a settings file"},
  };
  for (const auto& c : cases) {
    const long long before = bytesRead();
    bool readable = true;
    const std::string said = stderrOf([&] { readSettings(c.path, &readable); });
    EXPECT_LT(bytesRead() - before, 1LL << 20) << c.path;
    EXPECT_FALSE(readable) << c.path;
    EXPECT_EQ(lineCount(said), 1) << said;
    EXPECT_NE(said.find(c.path + ": " + c.why), std::string::npos) << said;
  }
  stderrOf([&] { playARun(garbage); });
  EXPECT_EQ(fileText(garbage), junk);
  struct stat info {};
  ASSERT_EQ(lstat(fifo.c_str(), &info), 0);
  EXPECT_TRUE(S_ISFIFO(info.st_mode));
}

TEST_F(SettingsSafety, AFileOfGarbageIsOneShortLine) {
  std::string text;
  for (int i = 0; text.size() < MaxSettingsBytes - 100; ++i) {
    text += i % 3 == 0 ? "speed_limit = " + std::string(5000, 'x') + "\x01\n"
                       : "nonsense " + std::to_string(i) + "\n";
  }
  const std::string said = stderrOf([&] { parseSettings(text, "/p/settings"); });
  EXPECT_EQ(lineCount(said), 1) << said.substr(0, 400);
  EXPECT_LT(said.size(), 300u) << said.substr(0, 400);
  EXPECT_EQ(said.rfind("quentariso: /p/settings:1: speed_limit = 'xxxxxxxxxxxxxxxxxxxxxxxx...'", 0), 0u)
      << said;
  EXPECT_NE(said.find("more lines not understood"), std::string::npos) << said;
}

void makeOld(const std::string& path, int seconds) {
  std::ofstream(path) << "half a file";
  timeval times[2];
  gettimeofday(&times[0], nullptr);
  times[0].tv_sec -= seconds;
  times[1] = times[0];
  utimes(path.c_str(), times);
}

TEST_F(SettingsSafety, FilesLeftByAKilledSaveAreClearedAway) {
  const std::string folder = dir + "/quentariso/";
  makeOld(folder + "settings.a1B2c3", 3600);
  makeOld(folder + "settings.Zz9yY8", 120);
  makeOld(folder + "settings.young1", 0);     // another game may be saving now
  makeOld(folder + "settings.toolong7", 3600);  // not a name the game makes
  makeOld(folder + "other.a1B2c3", 3600);
  startRememberingSettings(path());
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
  EXPECT_EQ(names, (std::set<std::string>{"settings.young1", "settings.toolong7", "other.a1B2c3"}));
}

TEST_F(SettingsSafety, OnlyTheConfigurationFolderIsEverMade) {
  const std::string home = dir + "/home";
  fs::create_directories(home);
  const struct {
    std::string path;
    bool kept;          // in a file (else only in memory)
    std::string made;   // the file that appears, if any
  } cases[] = {
      {home + "/.config/quentariso/settings", true, home + "/.config/quentariso/settings"},
      {dir + "/xdg/quentariso/settings", true, dir + "/xdg/quentariso/settings"},
      {dir + "/gone/xdg/quentariso/settings", false, ""},
      {dir + "/nohome/.config/quentariso/settings", false, ""},
  };
  for (const auto& c : cases) {
    std::string said = stderrOf([&] { startRememberingSettings(c.path); });
    EXPECT_TRUE(rememberingSettings());
    EXPECT_EQ(lineCount(said), c.kept ? 0 : 1) << said;
    said += stderrOf([&] {
      saveSettingsOnMatchStart();
      saveSettingsAtExit();
    });
    EXPECT_EQ(lineCount(said), c.kept ? 0 : 1) << c.path << "\n" << said;
    stopRememberingSettings();
    if (c.kept) {
      EXPECT_TRUE(fs::exists(c.made)) << c.path;
    }
  }
  EXPECT_FALSE(fs::exists(dir + "/gone"));
  EXPECT_FALSE(fs::exists(dir + "/nohome"));
}

}  // namespace
