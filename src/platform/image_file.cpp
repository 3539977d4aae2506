#include "platform/compositor.h"
#include "platform/game_file.h"
#include "platform/internal.h"
#include "platform/load_ahead.h"
#include "platform/platform.h"
#include "platform/png_picture.h"

namespace {

// A header that claims more than the sheet may hold is refused by its
// numbers, before the decoder sees the file.
bool fitsLimit(const GameFile& file, PictureLimit limit, std::string& fault) {
  uint32_t width = 0, height = 0;
  pngSize(file.bytes.data(), file.bytes.size(), width, height);
  if (width <= (uint32_t)limit.width && height <= (uint32_t)limit.height) return true;
  fault = "a picture of " + std::to_string(width) + " x " + std::to_string(height) +
          ", larger than its sheet's " + std::to_string(limit.width) + " x " +
          std::to_string(limit.height);
  return false;
}

}  // namespace

DecodedPicture preparePicture(const char* path, PictureLimit limit, bool keepPixels) {
  GameFile file = readGameFile(path, FileKind::Picture);
  if (file.fault.empty()) fitsLimit(file, limit, file.fault);
  if (!file.fault.empty()) {
    DecodedPicture refused;
    refused.fault = file.fault;
    return refused;
  }
  return decodePng(file.bytes.data(), file.bytes.size(), limit.width, limit.height, keepPixels);
}

// Both backends load pictures the same way: the game's name resolved beside
// the program, read whole and checked, decoded into ARGB for the compositor.
// A file that fails is reported once, with the reason. When no pixel is
// ever composed (an unseen run) the picture is decoded just as fully, so
// every file is judged alike, but only its size is kept. A picture loaded
// ahead (loadAhead) has had all but its handle done already.
int loadImage(const char* gamePath, PictureLimit limit) {
  if (!gamePath) return -1;
  char path[1024];
  resolveGamePath(gamePath, path, sizeof path);
  const bool keep = compositor.drawPixels;
  DecodedPicture picture;
  if (!takePictureAhead(path, limit, picture)) picture = preparePicture(path, limit, keep);
  if (!picture.fault.empty()) {
    noteBrokenFile(path, picture.fault.c_str());
    return -1;
  }
  if (!keep) delete[] picture.pixels;  // loaded ahead for a window that is not there after all
  const int handle = keep ? addImage(picture.width, picture.height, picture.pixels)
                          : addImageSize(picture.width, picture.height);
  if (handle < 0) noteBrokenFile(path, "no room for more pictures");
  return handle;
}
