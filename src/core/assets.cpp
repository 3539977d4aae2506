#include "core/assets.h"

#include <string>

#include "core/screen_words.h"
#include "platform/platform.h"

ImageBank images;
Pictures pictures;
SoundBank sounds;

namespace {

int sound(const char* name) {
  return loadSound(("DATA\\wav\\" + std::string(name) + ".wav").c_str(), 3);
}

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
  return {sheet.width * SheetMargin, sheet.height * SheetMargin};
}

void loadImageBank() {
  for (const SheetFile& sheet : sheetFiles) {
    const std::string path = "DATA\\" + std::string(sheet.name) + ".png";
    images.*sheet.field = loadImage(path.c_str(), sheetLimit(sheet));
  }
}

void loadSoundBank() {
  SoundBank& s = sounds;
  s.ok = sound("ok");
  s.oklong = sound("oklong");
  s.bazooka_launch = sound("bazooka_launch");
  s.bazooka_hit = sound("bazooka_hit");
  s.bomb = sound("bomb");
  s.bombset = sound("bombset");
  s.danger = sound("danger");
  s.kick = sound("kick");
  s.onpuattack = sound("onpuattack");
  s.powerup = sound("powerup");
  s.sniper = sound("sniper");
  s.spray = sound("spray");
  s.start = sound("start");
  s.start123 = sound("start123");
  s.throw_ = sound("throw");
  s.title = sound("title");
  s.dead = sound("dead");
  s.pushoo = sound("pushoo");
  s.itemset = sound("itemset");
}

void playEffect(int sound) { playSound(sound, PlayBackground); }
