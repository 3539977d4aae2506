#include "platform/sdl/sdl_track.h"

#include <mpg123.h>

struct TrackStream {
  mpg123_handle* decoder = nullptr;
  bool ended = false;
};

namespace {

// Every track comes out at the device's rate in two channels, whatever it
// was made at; the decoder resamples and spreads a mono one itself.
bool askForOutput(mpg123_handle* decoder) {
  mpg123_param(decoder, MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_FORCE_STEREO, 0);
  mpg123_param(decoder, MPG123_FORCE_RATE, TrackRate, 0);
  return mpg123_format_none(decoder) == MPG123_OK &&
         mpg123_format(decoder, TrackRate, MPG123_STEREO, MPG123_ENC_SIGNED_16) == MPG123_OK;
}

}  // namespace

TrackStream* openTrack(const char* path, std::string& fault) {
  mpg123_init();
  int error = MPG123_OK;
  mpg123_handle* decoder = mpg123_new(nullptr, &error);
  if (!decoder) {
    fault = mpg123_plain_strerror(error);
    return nullptr;
  }
  if (!askForOutput(decoder) || mpg123_open(decoder, path) != MPG123_OK) {
    fault = mpg123_strerror(decoder);
    mpg123_delete(decoder);
    return nullptr;
  }
  return new TrackStream{decoder, false};
}

int readTrack(TrackStream* track, int16_t* out, int count) {
  int got = 0;
  while (track && !track->ended && got < count) {
    size_t bytes = 0;
    const int result = mpg123_read(track->decoder, out + got, (size_t)(count - got) * 2, &bytes);
    got += (int)(bytes / 2);
    // A new format is the first piece's news; anything else but more sound
    // is the end, a frame it cannot decode included.
    if (result != MPG123_OK && result != MPG123_NEW_FORMAT) track->ended = true;
    if (result == MPG123_OK && bytes == 0) track->ended = true;
  }
  return got - got % TrackChannels;
}

bool trackEnded(const TrackStream* track) { return track->ended; }

void closeTrack(TrackStream* track) {
  if (!track) return;
  mpg123_close(track->decoder);
  mpg123_delete(track->decoder);
  delete track;
}
