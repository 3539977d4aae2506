// The game's own files (pictures, sounds, tracks, the font) are read whole
// and their outline checked before any decoder sees them, so that a file that
// is empty, cut short or not what its name says is turned away with a reason
// instead of being half-decoded. A file turned away is reported once per run
// and the game goes on without it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

enum class FileKind { Picture, Sound, Track, Font };

struct GameFile {
  std::vector<uint8_t> bytes;  // the whole file, when it can be used
  std::string fault;           // why it cannot be used; empty when it can
};

// The most bytes a file of `kind` may have; a bigger one is refused unread.
long long maxFileBytes(FileKind kind);
// Reads `path` and checks it as a file of `kind`. Anything but a plain file
// (a pipe, a device, a folder) is refused without waiting on it.
GameFile readGameFile(const char* path, FileKind kind);
// The check alone: why these bytes are not a whole file of `kind`, or
// nullptr when nothing is wrong with their outline.
const char* fileFault(const uint8_t* data, size_t size, FileKind kind);
// The same for an MP3 track, the longest of the checks.
const char* mp3Fault(const uint8_t* data, size_t size);
// Past the outline: why the decoder cannot take every frame of this track
// without complaint, or nullptr when it can (readGameFile asks for a track).
const char* mp3DecodeFault(const uint8_t* data, size_t size);

// Tells the backend (noteMissingFile) of a file that cannot be used, the
// first time only: one broken file is one message, however often it is tried.
void noteBrokenFile(const char* path, const char* reason);
// Whether `path` was reported already (a track need not be read again).
bool fileNoted(const char* path);
// A fresh run reports every file anew (the headless backend's reset).
void forgetNotedFiles();
