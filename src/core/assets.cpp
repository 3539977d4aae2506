/*
 * Turns two tables of file names into loaded pictures and sounds. Each row pairs a name with a
 * pointer to a bank field, so one loop per table can build the path, load the file and store its
 * handle in the right field. The same tables and path helpers also feed the list handed to
 * loadAhead, which keeps the early reading and the later loads on identical paths, in the same
 * order.
 */
#include "core/assets.h"

#include <string>

#include "core/goal_words.h"
#include "platform/platform.h"

// Static storage zeroes all three banks, so a field that no table row names stays 0. The loads
// below fill `images` and `sounds` but leave `pictures` alone.
ImageBank images;
Pictures pictures;
SoundBank sounds;

namespace {

std::string sheetPath(const SheetFile& sheet) { return "DATA\\" + std::string(sheet.name) + ".png"; }

std::string soundPath(const SoundFile& sound) { return "DATA\\wav\\" + std::string(sound.name) + ".wav"; }

}  // namespace

// The loading order is not the field order; it is kept as the game has
// always loaded its sheets, so handle numbers stay the same from run to run.
const SheetFile sheetFiles[SheetCount] = {
    {"zindrop_siro", &ImageBank::zindrop_siro, 128, 128},
    {"zindrop_kuro", &ImageBank::zindrop_kuro, 128, 128},
    {"zindrop_ao", &ImageBank::zindrop_ao, 128, 128},
    {"zindrop_aka", &ImageBank::zindrop_aka, 128, 128},
    {"itempanel", &ImageBank::itempanel, 256, 256},
    {"bomb", &ImageBank::bomb, 256, 256},
    {"bombEff_00", &ImageBank::bombEff_00, 256, 256},
    {"effectM", &ImageBank::effectM, 1024, 1024},
    {"stagepanel", &ImageBank::stagepanel, 256, 256},
    {"stagepanel_veshkor", &ImageBank::stagepanel_veshkor, 256, 256},
    {"flame_main", &ImageBank::flame_main, 256, 256},
    {"flame_num", &ImageBank::flame_num, 512, 64},
    {"READY_GO", &ImageBank::READY_GO, 512, 512},
    {"windraw", &ImageBank::windraw, 512, 512},
    {"gage", &ImageBank::gage, 256, 128},
    {"WeaponM", &ImageBank::WeaponM, 256, 64},
    {"Star", &ImageBank::Star, 128, 128},
    {"Title", &ImageBank::Title, 608, 384},
    {"select", &ImageBank::select, 448, SelectSheetH},
    {"logo", &ImageBank::logo, 320, 256},
};

PictureLimit sheetLimit(const SheetFile& sheet) {
  // The Title sheet, 608 by 384, may thus be up to 1216 by 768.
  return {sheet.width * SheetMargin, sheet.height * SheetMargin};
}

void loadImageBank() {
  for (const SheetFile& sheet : sheetFiles) {
    images.*sheet.field = loadImage(sheetPath(sheet).c_str(), sheetLimit(sheet));
  }
}

// Like the sheets, the sounds load in the order the game has always used.
const SoundFile soundFiles[SoundCount] = {
    {"ok", &SoundBank::ok},
    {"oklong", &SoundBank::oklong},
    {"bazooka_launch", &SoundBank::bazooka_launch},
    {"bazooka_hit", &SoundBank::bazooka_hit},
    {"bomb", &SoundBank::bomb},
    {"bombset", &SoundBank::bombset},
    {"danger", &SoundBank::danger},
    {"kick", &SoundBank::kick},
    {"onpuattack", &SoundBank::onpuattack},
    {"powerup", &SoundBank::powerup},
    {"sniper", &SoundBank::sniper},
    {"spray", &SoundBank::spray},
    {"start", &SoundBank::start},
    {"start123", &SoundBank::start123},
    {"throw", &SoundBank::throw_},
    {"title", &SoundBank::title},
    {"dead", &SoundBank::dead},
    {"pushoo", &SoundBank::pushoo},
    {"itemset", &SoundBank::itemset},
};

void loadSoundBank() {
  // The path comes from the row's name, not its field: `throw_` is filled from DATA\wav\throw.wav.
  for (const SoundFile& sound : soundFiles) sounds.*sound.field = loadSound(soundPath(sound).c_str(), 3);
}

// The list holds the names only until loadAhead returns.
void loadBanksAhead() {
  // A fixed array, because the list keeps raw c_str pointers: a container that moved its strings
  // while growing would leave them dangling.
  std::string paths[SheetCount + SoundCount];
  AheadList list;
  for (const SheetFile& sheet : sheetFiles) {
    paths[list.pictureCount] = sheetPath(sheet);
    list.limits[list.pictureCount] = sheetLimit(sheet);
    list.pictures[list.pictureCount] = paths[list.pictureCount].c_str();
    // Raised last, since path, limit and picture must share one index.
    ++list.pictureCount;
  }
  for (const SoundFile& sound : soundFiles) {
    // Sounds go behind the sheets: with 20 sheets, the first sound's path is paths[20] while its
    // list entry is sounds[0].
    std::string& path = paths[SheetCount + list.soundCount];
    path = soundPath(sound);
    list.sounds[list.soundCount++] = path.c_str();
  }
  loadAhead(list);
}

// Takes a handle out of `sounds`, not an index into soundFiles.
void playEffect(int sound) { playSound(sound, PlayBackground); }
