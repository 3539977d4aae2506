// A sound's samples brought to what the mix plays: 16-bit at the output's
// rate. A plain mono sound stays mono (the mix hears it on every channel),
// so it takes half the memory; anything else is converted by SDL, as the
// mixer library would have done.
#include <cstring>
#include <utility>

#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/sdl_sound_load.h"

namespace {

bool convert(SDL_AudioFormat format, int channels, int rate, const Uint8* data, Uint32 bytes,
             const MixOutput& output, std::vector<int16_t>& out, std::string& fault) {
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, format, (Uint8)channels, rate, AUDIO_S16SYS, (Uint8)output.channels,
                        output.rate) < 0) {
    fault = SDL_GetError();
    return false;
  }
  std::vector<Uint8> work((size_t)bytes * (size_t)(cvt.len_mult > 0 ? cvt.len_mult : 1));
  if (bytes > 0) std::memcpy(work.data(), data, bytes);
  cvt.buf = work.data();
  cvt.len = (int)bytes;
  cvt.len_cvt = (int)bytes;
  if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
    fault = SDL_GetError();
    return false;
  }
  out.assign(reinterpret_cast<const int16_t*>(work.data()),
             reinterpret_cast<const int16_t*>(work.data()) + cvt.len_cvt / 2);
  return true;
}

// What prepareSound left whole, through SDL's own decoder.
bool decodeWhole(PreparedSound& sound, const MixOutput& output, std::string& fault) {
  SDL_RWops* source = SDL_RWFromConstMem(sound.file.data(), (int)sound.file.size());
  SDL_AudioSpec wavFormat{};
  Uint8* buf = nullptr;
  Uint32 bytes = 0;
  if (!source || !SDL_LoadWAV_RW(source, 1, &wavFormat, &buf, &bytes)) {
    fault = SDL_GetError();
    return false;
  }
  const bool ok = convert(wavFormat.format, wavFormat.channels, wavFormat.freq, buf, bytes, output,
                          sound.samples, fault);
  SDL_FreeWAV(buf);
  sound.file = {};
  return ok;
}

}  // namespace

bool samplesForMix(PreparedSound& sound, const MixOutput& output, bool& mono, std::string& fault) {
  mono = false;
  if (!sound.fault.empty()) {
    fault = sound.fault;
    return false;
  }
  if (sound.samples.empty() && !sound.file.empty()) return decodeWhole(sound, output, fault);
  const bool fits = sound.channels == 1 || sound.channels == output.channels;
  if (sound.rate == output.rate && fits) {
    mono = sound.channels == 1;
    return true;
  }
  std::vector<int16_t> plain = std::move(sound.samples);
  return convert(AUDIO_S16SYS, sound.channels, sound.rate, reinterpret_cast<const Uint8*>(plain.data()),
                 (Uint32)(plain.size() * 2), output, sound.samples, fault);
}
