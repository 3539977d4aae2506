#include "core/assets.h"

#include <string>

#include "platform/platform.h"

ImageBank images;
Pictures pictures;
SoundBank sounds;

namespace {

int image(const char* name) { return loadImage(("DATA\\" + std::string(name) + ".png").c_str()); }

int sound(const char* name) {
  return loadSound(("DATA\\wav\\" + std::string(name) + ".wav").c_str(), 3);
}

}  // namespace

// The loading order is not the field order; it is kept as the game has
// always loaded its sheets, so handle numbers stay the same from run to run.
void loadImageBank() {
  ImageBank& b = images;
  b.zindrop_siro = image("zindrop_siro");
  b.zindrop_kuro = image("zindrop_kuro");
  b.zindrop_ao = image("zindrop_ao");
  b.zindrop_aka = image("zindrop_aka");
  b.itempanel = image("itempanel");
  b.bomb = image("bomb");
  b.bombEff_00 = image("bombEff_00");
  b.effectM = image("effectM");
  b.stagepanel = image("stagepanel");
  b.stagepanel_veshkor = image("stagepanel_veshkor");
  b.flame_main = image("flame_main");
  b.flame_num = image("flame_num");
  b.READY_GO = image("READY_GO");
  b.windraw = image("windraw");
  b.gage = image("gage");
  b.WeaponM = image("WeaponM");
  b.Star = image("Star");
  b.Title = image("Title");
  b.select = image("select");
  b.logo = image("logo");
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
