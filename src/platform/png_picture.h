// PNG pictures decoded straight into the compositor's ARGB, one copy, with
// every size bounded before memory is asked for: the picture by its sheet's
// limit, each ancillary chunk by a small cap (most are never even unpacked),
// and the image data only as far as the rows need.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

struct DecodedPicture {
  int width = 0;
  int height = 0;
  uint32_t* pixels = nullptr;  // ARGB, row-major, new[]; nullptr when not kept
  std::string fault;           // why it cannot be used; empty when it can
};

// The width and height a whole PNG's header claims (the outline check has
// made sure the header is there).
void pngSize(const uint8_t* data, size_t size, uint32_t& width, uint32_t& height);
// Decodes a PNG held in memory that is at most maxWidth x maxHeight. With
// keepPixels false each row is decoded into one line and forgotten: the file
// is checked as thoroughly, but only its size is kept.
DecodedPicture decodePng(const uint8_t* data, size_t size, int maxWidth, int maxHeight,
                         bool keepPixels);
