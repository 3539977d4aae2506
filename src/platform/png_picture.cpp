#include "platform/png_picture.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <new>

namespace {

// No chunk the game's sheets carry comes near this once unpacked.
constexpr png_alloc_size_t MaxChunkBytes = 256 * 1024;
constexpr png_uint_32 MaxCachedChunks = 32;

struct Job {
  const uint8_t* data;
  size_t size;
  size_t at;
  int maxWidth, maxHeight;
  bool keepPixels;
  int width = 0, height = 0;
  uint32_t* pixels = nullptr;  // the whole picture, when kept
  uint32_t* line = nullptr;    // one row, when only checked
  char why[200] = {};
};

void readBytes(png_structp png, png_bytep out, png_size_t count) {
  Job* job = static_cast<Job*>(png_get_io_ptr(png));
  if (job->size - job->at < count) png_error(png, "the file is cut short");
  std::memcpy(out, job->data + job->at, count);
  job->at += count;
}

void onError(png_structp png, png_const_charp message) {
  Job* job = static_cast<Job*>(png_get_error_ptr(png));
  std::snprintf(job->why, sizeof job->why, "%s", message);
  png_longjmp(png, 1);
}

// The decoder's remarks on a file it can still read are not the player's concern.
void onWarning(png_structp, png_const_charp) {}

// Every layout PNG allows, brought to 8-bit B, G, R, A in memory: the
// compositor's 0xAARRGGBB on this little-endian machine.
void askForArgb(png_structp png) {
  png_set_expand(png);  // palette to RGB, small greys to 8 bits, tRNS to alpha
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_filler(png, 0xFF, PNG_FILLER_AFTER);  // opaque where the file has no alpha
  png_set_bgr(png);
}

void limitEverything(png_structp png, const Job& job) {
  png_set_user_limits(png, (png_uint_32)job.maxWidth, (png_uint_32)job.maxHeight);
  png_set_chunk_cache_max(png, MaxCachedChunks);
  png_set_chunk_malloc_max(png, MaxChunkBytes);
  // Text, colour profiles and every other ancillary chunk are skipped
  // without being unpacked; only the transparency is of use.
  png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
}

// C at heart: libpng leaves through longjmp, so nothing here owns anything;
// what was allocated hangs on `job` for the caller to free.
bool decodeInto(png_structp png, png_infop info, Job* job) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_read_fn(png, job, readBytes);
  limitEverything(png, *job);
  png_read_info(png, info);
  askForArgb(png);
  const int passes = png_set_interlace_handling(png);
  png_read_update_info(png, info);
  const png_uint_32 w = png_get_image_width(png, info), h = png_get_image_height(png, info);
  if (png_get_rowbytes(png, info) != (size_t)w * 4) png_error(png, "a PNG of an unknown layout");
  job->width = (int)w;
  job->height = (int)h;
  if (job->keepPixels) {
    job->pixels = new (std::nothrow) uint32_t[(size_t)w * h];
  } else {
    job->line = new (std::nothrow) uint32_t[w];
  }
  if (!job->pixels && !job->line) png_error(png, "no memory for the picture");
  for (int pass = 0; pass < passes; ++pass) {
    for (png_uint_32 y = 0; y < h; ++y) {
      uint32_t* row = job->pixels ? job->pixels + (size_t)y * w : job->line;
      png_read_row(png, reinterpret_cast<png_bytep>(row), nullptr);
    }
  }
  // What follows the image (its end, trailing chunks) is never read.
  return true;
}

}  // namespace

void pngSize(const uint8_t* data, size_t size, uint32_t& width, uint32_t& height) {
  auto big32 = [](const uint8_t* p) {
    return (uint32_t)p[0] << 24 | (uint32_t)p[1] << 16 | (uint32_t)p[2] << 8 | p[3];
  };
  width = size >= 24 ? big32(data + 16) : 0;
  height = size >= 24 ? big32(data + 20) : 0;
}

DecodedPicture decodePng(const uint8_t* data, size_t size, int maxWidth, int maxHeight,
                         bool keepPixels) {
  Job job{data, size, 0, maxWidth, maxHeight, keepPixels};
  DecodedPicture out;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &job, onError, onWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  const bool decoded = info && decodeInto(png, info, &job);
  png_destroy_read_struct(png ? &png : nullptr, info ? &info : nullptr, nullptr);
  delete[] job.line;
  if (!decoded) {
    delete[] job.pixels;
    out.fault = job.why[0] ? job.why : "no memory for the decoder";
    return out;
  }
  out.width = job.width;
  out.height = job.height;
  out.pixels = job.pixels;
  return out;
}
