// Writing a file whole (the match dump after a disagreement): a new file
// beside the path that takes its place, never through a link and never over
// what is not a plain file.
#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "replay/replay.h"

namespace {

struct Folder {
  std::string path;
  Folder() {
    char name[] = "/tmp/quentariso_whole.XXXXXX";
    path = mkdtemp(name) ? name : "";
  }
  ~Folder() {
    if (!path.empty()) std::system(("rm -rf '" + path + "'").c_str());
  }
  std::string at(const std::string& name) const { return path + "/" + name; }
};

std::string readAll(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void put(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

int entries(const std::string& folder) {
  int n = 0;
  if (DIR* d = opendir(folder.c_str())) {
    while (dirent* e = readdir(d)) n += e->d_name[0] == '.' ? 0 : 1;
    closedir(d);
  }
  return n;
}

TEST(WholeFile, APlainOldFileIsReplacedWholeAndANewOneMade) {
  Folder f;
  ASSERT_FALSE(f.path.empty());
  put(f.at("old.dump"), std::string(5000, 'x'));
  EXPECT_TRUE(writeWholeFile(f.at("old.dump"), "the new dump\n", "write the match to"));
  EXPECT_EQ(readAll(f.at("old.dump")), "the new dump\n");
  EXPECT_TRUE(writeWholeFile(f.at("new.dump"), "another\n", "write the match to"));
  EXPECT_EQ(readAll(f.at("new.dump")), "another\n");
  EXPECT_EQ(entries(f.path), 2);  // nothing left beside them
}

// Each is refused with nothing changed: the link and the file it points at,
// the folder, the pipe (which is never opened, so nothing waits on it).
TEST(WholeFile, ALinkAFolderOrAPipeIsRefusedAndLeftAlone) {
  Folder f;
  ASSERT_FALSE(f.path.empty());
  Folder elsewhere;
  put(elsewhere.at("kept.txt"), "kept\n");
  ASSERT_EQ(symlink(elsewhere.at("kept.txt").c_str(), f.at("link.dump").c_str()), 0);
  ASSERT_EQ(symlink(elsewhere.at("none.txt").c_str(), f.at("dangling.dump").c_str()), 0);
  ASSERT_EQ(mkdir(f.at("folder.dump").c_str(), 0755), 0);
  ASSERT_EQ(mkfifo(f.at("pipe.dump").c_str(), 0600), 0);
  for (const char* name : {"link.dump", "dangling.dump", "folder.dump", "pipe.dump"}) {
    SCOPED_TRACE(name);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(writeWholeFile(f.at(name), "dump\n", "write the match to"));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err.rfind("quentariso: cannot write the match to " + f.at(name) + ": ", 0), 0u) << err;
  }
  struct stat info {};
  ASSERT_EQ(lstat(f.at("link.dump").c_str(), &info), 0);
  EXPECT_TRUE(S_ISLNK(info.st_mode));
  ASSERT_EQ(lstat(f.at("dangling.dump").c_str(), &info), 0);
  EXPECT_TRUE(S_ISLNK(info.st_mode));
  ASSERT_EQ(stat(f.at("folder.dump").c_str(), &info), 0);
  EXPECT_TRUE(S_ISDIR(info.st_mode));
  ASSERT_EQ(stat(f.at("pipe.dump").c_str(), &info), 0);
  EXPECT_TRUE(S_ISFIFO(info.st_mode));
  EXPECT_EQ(readAll(elsewhere.at("kept.txt")), "kept\n");
  EXPECT_EQ(entries(elsewhere.path), 1);
  EXPECT_EQ(entries(f.path), 4);
}

}  // namespace
