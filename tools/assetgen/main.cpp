// Writes every picture, sound effect and music track the game loads into an
// output folder: DATA/*.png, DATA/wav/*.wav and BGM/*.mp3, and the desktop
// icon icon/quentariso.png that is installed with the game.
//
//   assetgen <output folder> [pictures|sounds|music]...
#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "audio.h"
#include "sheets.h"
#include "text.h"

namespace {

// Runs the generator from the command line: a table pairs each picture's file name with the
// function that draws it, and main calls the picture, sound and music writers that were asked for.
// Each writer returns a bool, and main folds these into the exit code, so one failed part does not
// stop the next. SDL and its PNG support must be up before any part runs, and the fonts are open
// just while the table is drawn.
struct SheetJob {
  const char* name;
  Canvas (*draw)();
};

// The table holds plain functions without parameters, so wrappers like this one fix the player
// number or stage choice.
Canvas siro() { return fighterSheet(0); }
Canvas kuro() { return fighterSheet(1); }
Canvas ao() { return fighterSheet(2); }
Canvas aka() { return fighterSheet(3); }
Canvas meadowStage() { return stageSheet(false); }
Canvas courtStage() { return stageSheet(true); }

constexpr SheetJob sheetJobs[] = {
    {"zindrop_siro", siro},      {"zindrop_kuro", kuro},        {"zindrop_ao", ao},
    {"zindrop_aka", aka},        {"gage", gaugeSheet},          {"stagepanel", meadowStage},
    {"stagepanel_veshkor", courtStage}, {"itempanel", itemSheet}, {"bomb", bombSheet},
    {"bombEff_00", smallEffectSheet}, {"effectM", largeEffectSheet}, {"READY_GO", readyGoSheet},
    {"windraw", resultSheet},    {"WeaponM", weaponSheet},      {"Star", starSheet},
    {"Title", titleSheet},       {"select", selectSheet},       {"logo", logoSheet},
    {"flame_main", panelSheet},  {"flame_num", numberSheet},
};

bool writePictures(const std::filesystem::path& dataDir) {
  if (!openFonts()) {
    std::fprintf(stderr, "assetgen: fonts: %s\n", SDL_GetError());
    return false;
  }
  bool ok = true;
  for (const SheetJob& job : sheetJobs) {
    // A sheet that cannot be saved is reported and remembered in ok, and the loop goes on, so one
    // run lists every failed file.
    const Canvas c = job.draw();
    const std::string path = (dataDir / (std::string(job.name) + ".png")).string();
    if (!savePng(c, path)) {
      std::fprintf(stderr, "assetgen: cannot write %s: %s\n", path.c_str(), SDL_GetError());
      ok = false;
    }
  }
  closeFonts();
  return ok;
}

// Runs after writePictures has closed the fonts, so appIcon has to manage without them.
bool writeIcon(const std::filesystem::path& iconDir) {
  const std::string path = (iconDir / "quentariso.png").string();
  if (savePng(appIcon(), path)) return true;
  std::fprintf(stderr, "assetgen: cannot write %s: %s\n", path.c_str(), SDL_GetError());
  return false;
}

bool wanted(int argc, char** argv, const char* part) {
  // With just the folder given, every part is wanted. For "assetgen out sounds" argc is 3, and
  // only "sounds" matches.
  if (argc <= 2) return true;
  for (int i = 2; i < argc; ++i)
    if (std::string(argv[i]) == part) return true;
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: assetgen <output folder> [pictures|sounds|music]...\n");
    return 2;
  }
  const auto start = std::chrono::steady_clock::now();
  const std::filesystem::path root(argv[1]);
  // These overloads do not throw, and a folder that already exists is no error, so a second run
  // can write into the same tree.
  std::error_code ec;
  std::filesystem::create_directories(root / "DATA" / "wav", ec);
  std::filesystem::create_directories(root / "BGM", ec);
  std::filesystem::create_directories(root / "icon", ec);
  // IMG_Init returns the set of formats that are ready rather than zero for success, hence the
  // test of the PNG bit.
  if (SDL_Init(0) != 0 || (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
    std::fprintf(stderr, "assetgen: SDL: %s\n", SDL_GetError());
    return 1;
  }
  bool ok = true;
  if (wanted(argc, argv, "pictures")) ok = writePictures(root / "DATA") && writeIcon(root / "icon") && ok;
  // The call stands before ok; the other way round, an earlier failure would short-circuit it and
  // skip the sounds. The music line follows the same rule.
  if (wanted(argc, argv, "sounds")) ok = writeSoundEffects(root / "DATA" / "wav") && ok;
  if (wanted(argc, argv, "music")) ok = writeMusic(root / "BGM") && ok;
  IMG_Quit();
  SDL_Quit();
  const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("assetgen: %s in %.1f s\n", ok ? "done" : "FAILED", secs);
  return ok ? 0 : 1;
}
