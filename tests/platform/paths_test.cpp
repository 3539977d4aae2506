// Game files are found beside the program first, then in the data folder of
// an installed game: <folder of the program>/../share/quentariso.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/headless.h"
#include "platform/internal.h"
#include "platform/platform.h"

namespace fs = std::filesystem;

namespace {

class GamePaths : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string folder = (fs::temp_directory_path() / "quentariso-paths-XXXXXX").string();
    ASSERT_NE(mkdtemp(folder.data()), nullptr);
    prefix = folder;
    fs::create_directories(prefix / "bin");
    headlessReset(1, (prefix / "bin").string());
  }
  void TearDown() override {
    headlessReset(1);
    fs::remove_all(prefix);
  }
  void touch(const fs::path& file) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "x";
  }
  std::string resolve(const char* gamePath) {
    char out[1024];
    return resolveGamePath(gamePath, out, sizeof out);
  }
  fs::path prefix;
};

TEST_F(GamePaths, AnInstalledGameFindsItsDataInShare) {
  touch(prefix / "share/quentariso/DATA/wav/ok.wav");
  touch(prefix / "share/quentariso/game-font.ttf");
  EXPECT_EQ(resolve("DATA\\wav\\ok.wav"), (prefix / "share/quentariso/DATA/wav/ok.wav").string());
  EXPECT_EQ(findGameFile("game-font.ttf"), (prefix / "share/quentariso/game-font.ttf").string());
}

TEST_F(GamePaths, AFileBesideTheProgramComesFirst) {
  touch(prefix / "share/quentariso/BGM/030_Yaiba.mp3");
  touch(prefix / "bin/BGM/030_Yaiba.mp3");
  EXPECT_EQ(resolve("BGM\\030_Yaiba.mp3"), (prefix / "bin/BGM/030_Yaiba.mp3").string());
}

// The message for a missing file points where the rest of the data lies.
TEST_F(GamePaths, AFileFoundNowhereIsNamedWhereTheDataLies) {
  EXPECT_EQ(resolve("DATA\\logo.png"), (prefix / "bin/DATA/logo.png").string());  // no data at all
  touch(prefix / "share/quentariso/DATA/bomb.png");
  EXPECT_EQ(resolve("DATA\\logo.png"), (prefix / "share/quentariso/DATA/logo.png").string());
  EXPECT_EQ(findGameFile("game-font.ttf"), (prefix / "share/quentariso/game-font.ttf").string());
  touch(prefix / "bin/DATA/bomb.png");  // a build folder: the data beside the program wins
  EXPECT_EQ(resolve("DATA\\logo.png"), (prefix / "bin/DATA/logo.png").string());
  EXPECT_EQ(findGameFile("game-font.ttf"), (prefix / "bin/game-font.ttf").string());
}

}  // namespace
