// A broken file costs a picture or a sound, never the game. Every file of the
// game in turn is taken away, emptied, cut in half or replaced by noise; the
// game then runs from program start into a full-power battle of computer
// fighters (fast-forwarded) and through one round, and must end normally,
// report that one file once and never draw or play from a handle it does not
// hold. Each case plays only as far as that asks: every key is pressed as soon
// as the title or the menu takes it, and the game closes soon after the
// round's result shows.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "app/game.h"
#include "core/assets.h"
#include "core/match_state.h"
#include "core/names.h"
#include "platform/headless.h"
#include "platform/mp3_frames.h"
#include "platform/platform.h"

namespace fs = std::filesystem;

namespace {

enum class Damage { Missing, Empty, Truncated, Garbage };

struct Case {
  std::string file;  // relative to the game's folder
  Damage damage;
};

const char* const pictureNames[] = {
    "zindrop_siro", "zindrop_kuro", "zindrop_ao", "zindrop_aka", "gage",    "stagepanel",
    "stagepanel_veshkor", "itempanel", "bomb", "bombEff_00", "effectM", "READY_GO",
    "windraw", "WeaponM", "Star", "Title", "select", "logo", "flame_main", "flame_num"};
const char* const soundNames[] = {
    "ok",     "oklong", "bazooka_launch", "bazooka_hit", "bomb",     "bombset", "danger",
    "kick",   "onpuattack", "powerup",    "sniper",      "spray",    "start",   "start123",
    "throw",  "title",  "dead",           "pushoo",      "itemset"};
const char* const trackNames[] = {"030_Yaiba",   "054_Saiyu",   "080_kiseki", "088_Tao",
                                  "119_Samurai", "121_Akatuki", "122_Seppa",  "127_Kojo"};

std::vector<std::string> gameFiles() {
  std::vector<std::string> files;
  for (const char* n : pictureNames) files.push_back(std::string("DATA/") + n + ".png");
  for (const char* n : soundNames) files.push_back(std::string("DATA/wav/") + n + ".wav");
  for (const char* n : trackNames) files.push_back(std::string("BGM/") + n + ".mp3");
  return files;
}

std::vector<Case> allCases() {
  std::vector<Case> cases;
  for (const std::string& f : gameFiles()) {
    for (Damage d : {Damage::Missing, Damage::Empty, Damage::Truncated, Damage::Garbage}) {
      cases.push_back({f, d});
    }
  }
  return cases;
}

std::string caseName(const ::testing::TestParamInfo<Case>& info) {
  static const char* const damages[] = {"missing", "empty", "truncated", "garbage"};
  std::string name = info.param.file + "_" + damages[(int)info.param.damage];
  for (char& c : name) {
    if (!std::isalnum((unsigned char)c)) c = '_';
  }
  return name;
}

// What the game should say about a file damaged so.
std::string expectedReason(const Case& c) {
  switch (c.damage) {
    case Damage::Missing: return "No such file or directory";
    case Damage::Empty: return "the file is empty";
    case Damage::Truncated: return "the file is cut short";
    case Damage::Garbage: break;
  }
  if (c.file.ends_with(".png")) return "not a PNG picture";
  if (c.file.ends_with(".wav")) return "not a WAV sound";
  return "not an MP3 track";
}

std::vector<uint8_t> readAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Half the bytes. A track is cut in the middle of the frame found there:
// cut exactly between two frames it would be a whole, shorter track, which
// no reader can tell from one made short on purpose (the generated tracks
// carry no Info frame saying how long they were).
size_t truncatedSize(const std::vector<uint8_t>& bytes, bool track) {
  const size_t half = bytes.size() / 2;
  if (!track) return half;
  const std::vector<size_t> starts = mp3FrameStarts(bytes);
  for (size_t i = 1; i < starts.size(); ++i) {
    if (starts[i] > half) return (starts[i - 1] + starts[i]) / 2;
  }
  return half;
}

void damage(const fs::path& file, Damage d) {
  const std::vector<uint8_t> bytes = readAll(file);
  fs::remove(file);
  if (d == Damage::Missing) return;
  std::ofstream out(file, std::ios::binary);
  if (d == Damage::Truncated) {
    const size_t size = truncatedSize(bytes, file.extension() == ".mp3");
    out.write((const char*)bytes.data(), (std::streamsize)size);
  }
  if (d == Damage::Garbage) {
    std::mt19937 noise((uint32_t)bytes.size());
    for (size_t i = 0; i < bytes.size(); ++i) out.put((char)(noise() & 0xFF));
  }
}

// The bank field loaded from `file`, or nullptr for a track.
int* fieldOf(const std::string& file) {
  int* pictures = &images.zindrop_siro;
  int* effects = &sounds.ok;
  for (int i = 0; i < 20; ++i) {
    if (file == std::string("DATA/") + pictureNames[i] + ".png") return pictures + i;
  }
  for (int i = 0; i < 19; ++i) {
    if (file == std::string("DATA/wav/") + soundNames[i] + ".wav") return effects + i;
  }
  return nullptr;
}

constexpr int MaxHandle = 64;

// Everything seen while the game ran.
struct Watch {
  bool picture[MaxHandle + 1] = {}, sound[MaxHandle + 1] = {};  // the handles the banks hold
  int pictureCount = 0, soundCount = 0;
  int badDraws = 0, badSounds = 0;
  int blankDraws = 0, silentPlays = 0;  // calls with the -1 of the damaged file
  int damagedTrackTries = 0, damagedTrackPlayed = 0;
  bool roundEnded = false;
  int closeAt = -1;
  int menuFrame = 0;  // frames since the menu's mode page first showed
};

void takeBanks(Watch& w) {
  const int* pictures = &images.zindrop_siro;
  const int* effects = &sounds.ok;
  for (int i = 0; i < 20; ++i) {
    if (pictures[i] <= 0 || pictures[i] > MaxHandle || w.picture[pictures[i]]) continue;
    w.picture[pictures[i]] = true;
    ++w.pictureCount;
  }
  for (int i = 0; i < 19; ++i) {
    if (effects[i] <= 0 || effects[i] > MaxHandle || w.sound[effects[i]]) continue;
    w.sound[effects[i]] = true;
    ++w.soundCount;
  }
}

// -1 is the catalogue's "nothing here", which both backends ignore; any other
// handle must be one the banks hold.
bool holds(const bool* held, int handle) { return handle > 0 && handle <= MaxHandle && held[handle]; }

void checkCalls(Watch& w, const std::string& trackPath) {
  std::string lastTrack;
  for (const Recorded& r : headless.log) {
    if (r.call == Call::Rect || r.call == Call::Stretched) {
      const int h = r.call == Call::Rect ? r.a[6] : r.a[8];
      if (h == -1) ++w.blankDraws;
      if (h != -1 && !holds(w.picture, h)) ++w.badDraws;
    }
    if (r.call == Call::PlaySound || r.call == Call::StopSound) {
      if (r.a[0] == -1) ++w.silentPlays;
      if (r.a[0] != -1 && !holds(w.sound, r.a[0])) ++w.badSounds;
    }
    if (r.call == Call::PlayMusic) lastTrack = r.text;
  }
  if (!trackPath.empty() && lastTrack == trackPath) {
    ++w.damagedTrackTries;
    if (headless.musicOn) ++w.damagedTrackPlayed;
  }
}

bool inBattle() { return scene == SceneStandard || scene == SceneFullPower || scene == SceneEvent; }

// From the menu's mode page into a full-power battle of four computer
// fighters: the mode, the options page, fighter 1 from the keyboard round to
// the computer, down past the other rows to the start, start.
constexpr int MenuKeys[] = {Key::Right, Key::Z,    Key::Right, Key::Right, Key::Right,
                            Key::Right, Key::Right, Key::Right, Key::Right, Key::Down,
                            Key::Down,  Key::Down,  Key::Down,  Key::Down,  Key::Down,
                            Key::Down,  Key::Z};
constexpr int MenuKeyCount = (int)(sizeof MenuKeys / sizeof MenuKeys[0]);

// The logos and the title go on as soon as a key is held; the menu takes
// one press every other frame once its mode page shows.
void pressAsAsked(Watch& w) {
  if (scene == SceneTitle) headless.keys[Key::Z] = true;
  if (scene != SceneMenu || (w.menuFrame == 0 && phase != MenuModePage)) return;
  const int press = w.menuFrame / 2;
  if (w.menuFrame % 2 == 0 && press < MenuKeyCount) headless.keys[MenuKeys[press]] = true;
  ++w.menuFrame;
}

// Once per frame, before the frame reads anything: the checks of the last
// frame's calls, the menu presses, fast-forward, and the end after a round.
void watchFrame(Watch& w, const std::string& track, int frame) {
  if (frame == 0) takeBanks(w);
  checkCalls(w, track);
  headless.log.clear();
  for (bool& k : headless.keys) k = false;
  pressAsAsked(w);
  if (inBattle()) {
    headless.keys[Key::Space] = true;  // no human fighter: eight steps a frame
    headless.musicOn = false;          // every track ends at once, so all are tried
    if (!w.roundEnded && (phase == PhaseWinner || phase == PhaseNoWinner)) {
      w.roundEnded = true;
      w.closeAt = frame + 20;
    }
  }
  constexpr int GiveUpAt = 12000;  // far beyond any round of four computers
  if (frame == w.closeAt || frame == GiveUpAt) headless.closeWindow = true;
}

class BrokenAsset : public ::testing::TestWithParam<Case> {
 protected:
  // A folder of links to the built assets, with the one file damaged.
  void SetUp() override {
    std::string folder = (fs::temp_directory_path() / "quentariso-broken-XXXXXX").string();
    ASSERT_NE(mkdtemp(folder.data()), nullptr);
    root = folder;
    const fs::path built = GAME_DIR;
    std::vector<std::string> files = gameFiles();
    files.push_back("game-font.ttf");
    for (const std::string& f : files) {
      ASSERT_TRUE(fs::exists(built / f)) << f << " was not built";
      fs::create_directories((root / f).parent_path());
      fs::create_symlink(built / f, root / f);
    }
    const fs::path damaged = root / GetParam().file;
    fs::remove(damaged);
    fs::copy_file(built / GetParam().file, damaged);
    damage(damaged, GetParam().damage);
  }
  void TearDown() override {
    headlessReset(1);
    fs::remove_all(root);
  }
  fs::path root;
};

TEST_P(BrokenAsset, CostsItsPictureOrSoundButNotTheGame) {
  const Case& c = GetParam();
  headlessReset(5, root.string());
  resetMatch();
  headlessDrawPixels(false);
  std::string track;
  if (c.file.starts_with("BGM/")) track = "BGM\\" + c.file.substr(4);
  // A full-power battle of four computer fighters: all powers on an open
  // stage make short rounds, full of bombs, weapons, kicks and throws, so
  // nearly every picture and sound is used.
  Watch w;
  headless.script = [&](int frame) { watchFrame(w, track, frame); };
  GameOptions options;
  options.run.seeded = true;
  options.run.seed = 11;
  EXPECT_EQ(runGame(options), 0);
  headless.script = nullptr;

  // What the player met instead: draws that showed nothing, sounds not heard.
  RecordProperty("blank_draws", w.blankDraws);
  RecordProperty("silent_plays", w.silentPlays);
  EXPECT_TRUE(w.roundEnded) << "no round was played to its end";
  ASSERT_EQ(headless.noted.size(), 1u) << "exactly the damaged file is reported, once";
  EXPECT_EQ(headless.noted[0].path, (root / c.file).string());
  EXPECT_EQ(headless.noted[0].reason, expectedReason(c));
  EXPECT_EQ(w.badDraws, 0) << "a draw used a handle no picture holds";
  EXPECT_EQ(w.badSounds, 0) << "a sound call used a handle no sound holds";
  if (int* field = fieldOf(c.file)) {
    EXPECT_EQ(*field, -1);
    const int loaded = c.file.ends_with(".png") ? w.pictureCount : w.soundCount;
    EXPECT_EQ(loaded, c.file.ends_with(".png") ? 19 : 18) << "the other files all loaded";
  } else {
    EXPECT_GT(w.damagedTrackTries, 0) << "the round never came to the damaged track";
    EXPECT_EQ(w.damagedTrackPlayed, 0) << "the damaged track reported playing";
  }
}

INSTANTIATE_TEST_SUITE_P(EveryFile, BrokenAsset, ::testing::ValuesIn(allCases()), caseName);

}  // namespace
