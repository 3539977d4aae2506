// A track of music decoded as it plays, straight from its file, into the
// 16-bit stereo samples the sound device takes. Reading is done on the
// sound device's thread, one piece at a time.
#pragma once

#include <cstdint>
#include <string>

struct TrackStream;

constexpr int TrackRate = 44100;
constexpr int TrackChannels = 2;

// A track checked whole (readGameFile), opened to play from its top; nullptr
// with the decoder's reason when it will not take the file.
TrackStream* openTrack(const char* path, std::string& fault);
// Up to `count` samples (whole frames) into `out`; fewer only at the track's
// end, after which it gives none.
int readTrack(TrackStream* track, int16_t* out, int count);
// Whether readTrack has given the last of it.
bool trackEnded(const TrackStream* track);
void closeTrack(TrackStream* track);
