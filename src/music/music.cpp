// The battle music: eight tracks in a shuffled cycle, never one track twice
// in a row, at a low fixed volume.
#include "music/music.h"

#include "platform/platform.h"

const char* const musicTracks[8] = {
    "BGM\\030_Yaiba.mp3",   "BGM\\054_Saiyu.mp3",   "BGM\\080_kiseki.mp3",
    "BGM\\088_Tao.mp3",     "BGM\\119_Samurai.mp3", "BGM\\121_Akatuki.mp3",
    "BGM\\122_Seppa.mp3",   "BGM\\127_Kojo.mp3",
};

namespace {

constexpr int MusicVolume = 32;
constexpr int MaxDraws = 1000;

void startTrack(int track) {
  music.played[track] = 1;
  playMusic(musicTracks[track]);
}

// The last unplayed track closes the cycle and opens the next one, in which
// it already counts as played, so it cannot come again right away.
void closeCycle() {
  for (int track = 0; track < 8; ++track) {
    if (music.played[track] == 1) {
      music.played[track] = 0;
    } else {
      startTrack(track);
    }
  }
}

}  // namespace

void updateMusic() {
  setMusicVolume(MusicVolume);
  if (musicPlaying()) return;
  int unplayed = 0;
  for (int track = 0; track < 8; ++track) unplayed += music.played[track] == 0 ? 1 : 0;
  if (unplayed <= 1) {
    closeCycle();
    return;
  }
  for (int draw = 0; draw < MaxDraws; ++draw) {
    int track = showRandom(7);
    if (music.played[track] == 0) {
      startTrack(track);
      return;
    }
  }
}
