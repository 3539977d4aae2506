#include "platform/music_volume.h"

#include <cmath>

namespace {

constexpr int GameMax = 255;
constexpr int MixerMax = 128;  // the mixer's full volume

}  // namespace

int mixerMusicVolume(int gameVolume) {
  if (gameVolume <= 0) return 0;
  if (gameVolume >= GameMax) return MixerMax;
  // amplitude is the square root of the power share
  const double amplitude = std::sqrt(double(gameVolume) / double(GameMax));
  return int(std::lround(amplitude * MixerMax));
}
