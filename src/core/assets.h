// Every picture and sound the game uses, loaded once at start-up.
#pragma once

#include "platform/platform.h"

struct ImageBank {
  int zindrop_siro, zindrop_kuro, zindrop_ao, zindrop_aka;
  int gage;
  int stagepanel, stagepanel_veshkor;
  int itempanel;
  int bomb;
  int bombEff_00;
  int effectM;
  int READY_GO;
  int windraw;
  int WeaponM;
  int Star;
  int Title;
  int select;
  int logo;
  int flame_main;
  int flame_num;
};

struct SoundBank {
  int ok, oklong, bazooka_launch, bazooka_hit, bomb, bombset, danger, kick, onpuattack, powerup,
      sniper, spray, start, start123, throw_, title, dead, pushoo, itemset;
};

// The pictures the arena is drawn with, picked at start-up and at the start
// of a match. Handles belong to this run of the program, so they stay out of
// the match record: a restored match draws with the pictures of the moment.
struct Pictures {
  int stageTiles;
  int bombs;
  int items;
  int effects[6];   // by SheetSmallFx, SheetReadyGo, ... (core/effect_record.h)
  int fighters[4];  // by fighter slot
};

// The files of pictures.effects, by SheetSmallFx, SheetReadyGo, ...
constexpr int ImageBank::*effectSheetFields[6] = {&ImageBank::bombEff_00, &ImageBank::READY_GO,
                                                  &ImageBank::windraw,    &ImageBank::flame_num,
                                                  &ImageBank::effectM,    &ImageBank::Star};

extern ImageBank images;
extern Pictures pictures;
extern SoundBank sounds;

// Each sheet's file and the size the game draws it at. A file may be up to
// SheetMargin times as wide and as high (a sheet redrawn with room to
// spare); a bigger one is refused unread, so no picture can ask for more
// than a few megabytes.
struct SheetFile {
  const char* name;  // DATA/<name>.png
  int ImageBank::*field;
  int width, height;
};
constexpr int SheetCount = 20;
constexpr int SheetMargin = 2;
extern const SheetFile sheetFiles[SheetCount];
PictureLimit sheetLimit(const SheetFile& sheet);

// Each sound's file, in the order they load (handles follow it).
struct SoundFile {
  const char* name;  // DATA/wav/<name>.wav
  int SoundBank::*field;
};
constexpr int SoundCount = 19;
extern const SoundFile soundFiles[SoundCount];

void loadImageBank();
void loadSoundBank();
// Before the platform starts: every sheet and sound above is read and
// decoded while the window opens (loadAhead); the two loads above then take
// them in their usual order.
void loadBanksAhead();
// Plays a sound effect the usual way: in the background, from the top.
void playEffect(int sound);
