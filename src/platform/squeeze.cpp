/*
 * One-shot zlib calls that keep no state and store no opened size, so the reader must know its own
 * limit.
 */
#include "platform/squeeze.h"

#include <zlib.h>

size_t squeezeBytes(const void* from, size_t size, uint8_t* to, size_t room) {
  uLongf written = (uLongf)room;
  if (compress2(to, &written, (const Bytef*)from, (uLong)size, Z_BEST_COMPRESSION) != Z_OK) return 0;
  return (size_t)written;
}

size_t unsqueezeBytes(const uint8_t* from, size_t size, void* to, size_t room) {
  if (size == 0) return 0;
  uLongf opened = (uLongf)room;
  uLong read = (uLong)size;
  // uncompress2 leaves in `read` the bytes it consumed, so a valid stream with extra bytes after
  // it is refused too.
  if (uncompress2((Bytef*)to, &opened, from, &read) != Z_OK || read != size) return 0;
  return (size_t)opened;
}

size_t squeezedRoom(size_t size) { return (size_t)compressBound((uLong)size); }
