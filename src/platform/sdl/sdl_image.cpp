// Pictures: the shared decoder turns the file into ARGB for the compositor.
#include "platform/compositor.h"
#include "platform/platform.h"

int loadImage(const char* gamePath) {
  char path[1024];
  if (!gamePath) return -1;
  return loadImageFile(resolveGamePath(gamePath, path, sizeof path));
}
