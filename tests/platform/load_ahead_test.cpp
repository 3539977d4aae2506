// Loading ahead, as the window does it: the game's sheets and sounds read
// and decoded on a second thread must come out exactly as when each is
// loaded on the spot: the same handles in the same order, the same pixels,
// and for a damaged file the same single line, whatever the damage.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/assets.h"
#include "platform/compositor.h"
#include "platform/headless.h"
#include "platform/load_ahead.h"
#include "platform/platform.h"

namespace fs = std::filesystem;

namespace {

// What loading the banks left behind.
struct Loaded {
  ImageBank images;
  SoundBank sounds;
  std::vector<std::vector<uint32_t>> pixels;  // by handle - 1
  std::vector<std::string> noted;             // "path: reason", in order
};

Loaded loadBanks(const std::string& root, bool ahead) {
  headlessReset(3, root);
  headless.loadAhead = ahead;
  loadBanksAhead();
  loadImageBank();
  loadSoundBank();
  Loaded out{images, sounds, {}, {}};
  for (int h = 1; h <= compositor.imageCount; ++h) {
    const Image* image = imageFor(h);
    out.pixels.emplace_back(image->pixels, image->pixels + image->width * image->height);
  }
  for (const NotedFile& f : headless.noted) out.noted.push_back(f.path + ": " + f.reason);
  return out;
}

void expectSame(const Loaded& ahead, const Loaded& now) {
  for (const SheetFile& sheet : sheetFiles) {
    EXPECT_EQ(ahead.images.*sheet.field, now.images.*sheet.field) << sheet.name;
  }
  for (const SoundFile& sound : soundFiles) {
    EXPECT_EQ(ahead.sounds.*sound.field, now.sounds.*sound.field) << sound.name;
  }
  EXPECT_TRUE(ahead.pixels == now.pixels);
  EXPECT_EQ(ahead.noted, now.noted);
}

TEST(LoadAhead, TheGameBanksComeOutAsWhenLoadedOnTheSpot) {
  const Loaded now = loadBanks(GAME_DIR, false);
  const Loaded ahead = loadBanks(GAME_DIR, true);
  EXPECT_EQ(ahead.images.zindrop_siro, 1);
  EXPECT_EQ(ahead.images.logo, SheetCount);
  EXPECT_EQ(ahead.sounds.itemset, SoundCount);
  EXPECT_TRUE(ahead.noted.empty());
  expectSame(ahead, now);
}

class Damaged : public ::testing::Test {
 public:
  fs::path dir = fs::temp_directory_path() / ("quentariso-ahead-" + std::to_string(getpid()));
  void SetUp() override {
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::copy(fs::path(GAME_DIR) / "DATA", dir / "DATA", fs::copy_options::recursive);
  }
  void TearDown() override {
    headlessReset(3);
    fs::remove_all(dir);
  }
  void cutInHalf(const std::string& file) { fs::resize_file(dir / file, fs::file_size(dir / file) / 2); }
};

// Each damage once: the file is named in one line, the same line both ways.
TEST_F(Damaged, ABrokenFileIsNamedOnceTheSameWayAsWhenLoadedOnTheSpot) {
  struct Case {
    const char* what;
    const char* file;
    void (*damage)(Damaged&, const char*);
  };
  const Case cases[] = {
      {"a sheet taken away", "DATA/Title.png", [](Damaged& d, const char* f) { fs::remove(d.dir / f); }},
      {"a sheet cut in half", "DATA/bomb.png", [](Damaged& d, const char* f) { d.cutInHalf(f); }},
      {"a sheet too large for its place", "DATA/Star.png",
       [](Damaged& d, const char* f) {
         fs::copy_file(d.dir / "DATA/effectM.png", d.dir / f, fs::copy_options::overwrite_existing);
       }},
      {"a sound cut in half", "DATA/wav/bomb.wav", [](Damaged& d, const char* f) { d.cutInHalf(f); }},
      {"a sound that is no WAV", "DATA/wav/ok.wav",
       [](Damaged& d, const char* f) { std::ofstream(d.dir / f) << "RIFF....WAVEjunk"; }},
  };
  for (const Case& c : cases) {
    SetUp();
    c.damage(*this, c.file);
    const Loaded now = loadBanks(dir.string(), false);
    const Loaded ahead = loadBanks(dir.string(), true);
    SCOPED_TRACE(c.what);
    ASSERT_EQ(ahead.noted.size(), 1u);
    EXPECT_EQ(ahead.noted[0].rfind((dir / c.file).string() + ": ", 0), 0u) << ahead.noted[0];
    expectSame(ahead, now);
  }
}

// A WAV that is not plain 16-bit PCM is left to SDL's decoder; it loads all
// the same, and a damaged one is named as SDL names it.
TEST_F(Damaged, AWavOfAnotherKindIsLeftToSdl) {
  // 8-bit mono, 100 frames; then the same with a format SDL does not know.
  std::vector<uint8_t> wav = {'R', 'I', 'F', 'F', 136, 0, 0,   0,   'W', 'A',  'V',  'E', 'f', 'm',  't',
                              ' ', 16,  0,   0,   0,   1, 0,   1,   0,   0x44, 0xAC, 0,   0,   0x44, 0xAC,
                              0,   0,   1,   0,   8,   0, 'd', 'a', 't', 'a',  100,  0,   0,   0};
  wav.resize(wav.size() + 100, 128);
  std::ofstream(dir / "DATA/wav/ok.wav", std::ios::binary).write((const char*)wav.data(), (long)wav.size());
  wav[20] = 0x55;  // a format tag nobody decodes
  std::ofstream(dir / "DATA/wav/kick.wav", std::ios::binary).write((const char*)wav.data(), (long)wav.size());
  const Loaded now = loadBanks(dir.string(), false);
  const Loaded ahead = loadBanks(dir.string(), true);
  EXPECT_GT(ahead.sounds.ok, 0);
  EXPECT_EQ(ahead.sounds.kick, -1);
  ASSERT_EQ(ahead.noted.size(), 1u);
  expectSame(ahead, now);
}

// Only what was named ahead, and only once, is taken; everything else is
// loaded when asked for, and what is never asked for is dropped.
TEST(LoadAhead, WhatWasNotLoadedAheadLoadsWhenAskedFor) {
  headlessReset(3, GAME_DIR);
  AheadList list;
  list.pictures[0] = "DATA\\bomb.png";
  list.limits[0] = {512, 512};
  list.pictures[1] = "DATA\\gage.png";  // never asked for
  list.limits[1] = {512, 256};
  list.pictureCount = 2;
  list.sounds[0] = "DATA\\wav\\ok.wav";
  list.soundCount = 1;
  startLoadAhead(list);
  EXPECT_EQ(loadImage("DATA\\Star.png", {256, 256}), 1);
  EXPECT_EQ(loadImage("DATA\\bomb.png", {512, 512}), 2);
  EXPECT_EQ(loadImage("DATA\\bomb.png", {512, 512}), 3);
  // Asked for with a smaller limit than it was loaded with: checked anew.
  EXPECT_EQ(loadImage("DATA\\gage.png", {128, 64}), -1);
  EXPECT_EQ(loadSound("DATA\\wav\\ok.wav", 3), 1);
  EXPECT_EQ(loadSound("DATA\\wav\\ok.wav", 3), 2);
  ASSERT_EQ(headless.noted.size(), 1u);
  EXPECT_NE(headless.noted[0].reason.find("larger than its sheet"), std::string::npos);
  const Image* a = imageFor(2);
  const Image* b = imageFor(3);
  EXPECT_TRUE(std::equal(a->pixels, a->pixels + a->width * a->height, b->pixels));
  headlessReset(3);  // gage.png, never taken, is freed here
}

// A list taken but never started (the window's start failed before the
// thread's turn) is no result: each file is loaded, checked and noted when
// asked for, as if nothing had been planned.
TEST(LoadAhead, APlannedListThatNeverRanIsLoadedWhenAskedFor) {
  headlessReset(3, GAME_DIR);
  AheadList list;
  list.pictures[0] = "DATA\\bomb.png";
  list.limits[0] = {512, 512};
  list.pictures[1] = "DATA\\gage.png";
  list.limits[1] = {512, 256};
  list.pictureCount = 2;
  list.sounds[0] = "DATA\\wav\\ok.wav";
  list.soundCount = 1;
  planLoadAhead(list);
  finishLoadAhead();  // nothing to wait for
  EXPECT_EQ(loadImage("DATA\\bomb.png", {512, 512}), 1);
  EXPECT_EQ(loadImage("DATA\\gage.png", {128, 64}), -1);
  EXPECT_EQ(loadSound("DATA\\wav\\ok.wav", 3), 1);
  ASSERT_EQ(headless.noted.size(), 1u);
  EXPECT_NE(headless.noted[0].reason.find("larger than its sheet"), std::string::npos);
  const Image* bomb = imageFor(1);
  ASSERT_NE(bomb, nullptr);
  EXPECT_GT(bomb->width, 0);
  // Started later, the plan is loaded then and taken as usual.
  runLoadAhead();
  EXPECT_EQ(loadImage("DATA\\bomb.png", {512, 512}), 2);
  const Image* again = imageFor(2);
  EXPECT_TRUE(std::equal(bomb->pixels, bomb->pixels + bomb->width * bomb->height, again->pixels));
  headlessReset(3);
}

}  // namespace
