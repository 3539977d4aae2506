// PNG files made on the spot: pictures of every layout through libpng, and
// hand-laid chunks for the ones no encoder would write (bombs).
#pragma once

#include <png.h>
#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

using Bytes = std::vector<uint8_t>;

inline void putBig32(Bytes& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back((uint8_t)(v >> shift));
}

// One chunk: length, type, data, CRC.
inline void addChunk(Bytes& png, const char* type, const Bytes& data) {
  putBig32(png, (uint32_t)data.size());
  const size_t typeAt = png.size();
  png.insert(png.end(), type, type + 4);
  png.insert(png.end(), data.begin(), data.end());
  putBig32(png, (uint32_t)crc32(0, png.data() + typeAt, (uInt)(data.size() + 4)));
}

// A zlib stream of `prefix` followed by `zeros` zero bytes, made in pieces so
// that a stream that unpacks to gigabytes costs no more than its output.
inline Bytes deflated(const Bytes& prefix, uint64_t zeros) {
  z_stream z{};
  deflateInit(&z, 9);
  Bytes out;
  const std::vector<uint8_t> zero(1 << 16, 0);
  uint8_t buffer[1 << 16];
  auto pump = [&](const uint8_t* in, size_t n, int flush) {
    z.next_in = const_cast<uint8_t*>(in);
    z.avail_in = (uInt)n;
    do {
      z.next_out = buffer;
      z.avail_out = sizeof buffer;
      deflate(&z, flush);
      out.insert(out.end(), buffer, buffer + (sizeof buffer - z.avail_out));
    } while (z.avail_out == 0);
  };
  pump(prefix.data(), prefix.size(), Z_NO_FLUSH);
  for (uint64_t left = zeros; left > 0;) {
    const size_t n = left < zero.size() ? (size_t)left : zero.size();
    pump(zero.data(), n, Z_NO_FLUSH);
    left -= n;
  }
  pump(nullptr, 0, Z_FINISH);
  deflateEnd(&z);
  return out;
}

// An 8-bit RGBA PNG laid chunk by chunk: `before` goes between the header
// and the image data, whose stream unpacks to `rowBytes` (the rows, zero
// filtered) and then `extra` more zero bytes.
inline Bytes handMadePng(uint32_t width, uint32_t height,
                         const std::vector<std::pair<std::string, Bytes>>& before,
                         const Bytes& rows, uint64_t extra) {
  Bytes png = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  Bytes header;
  putBig32(header, width);
  putBig32(header, height);
  header.insert(header.end(), {8, 6, 0, 0, 0});
  addChunk(png, "IHDR", header);
  for (const auto& [type, data] : before) addChunk(png, type.c_str(), data);
  addChunk(png, "IDAT", deflated(rows, extra));
  addChunk(png, "IEND", {});
  return png;
}

// Rows of a small RGBA picture with filter bytes: a plain gradient.
inline Bytes gradientRows(uint32_t width, uint32_t height) {
  Bytes rows;
  for (uint32_t y = 0; y < height; ++y) {
    rows.push_back(0);
    for (uint32_t x = 0; x < width; ++x) {
      rows.insert(rows.end(), {(uint8_t)(x * 4), (uint8_t)(y * 4), (uint8_t)(x ^ y), 255});
    }
  }
  return rows;
}

// A PNG of any layout libpng writes, from 16-bit samples (cut to 8 bits or
// fewer as the layout takes them). The palette layouts index by the low bits.
struct Layout {
  const char* name;
  int colourType;
  int depth;
  bool interlaced;
  bool transparency;  // a tRNS chunk
};

inline void appendBytes(png_structp png, png_bytep data, png_size_t n) {
  auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + n);
}

inline Bytes writtenPng(const Layout& l, int width, int height) {
  Bytes out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_set_write_fn(png, &out, appendBytes, nullptr);
  png_set_IHDR(png, info, (png_uint_32)width, (png_uint_32)height, l.depth, l.colourType,
               l.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  const int entries = 1 << (l.depth < 8 ? l.depth : 8);
  std::vector<png_color> palette((size_t)entries);
  std::vector<png_byte> alpha((size_t)entries);
  for (int i = 0; i < entries; ++i) {
    palette[(size_t)i] = {(png_byte)(i * 37), (png_byte)(255 - i), (png_byte)(i * 11)};
    alpha[(size_t)i] = (png_byte)(i * 53);
  }
  if (l.colourType == PNG_COLOR_TYPE_PALETTE) png_set_PLTE(png, info, palette.data(), entries);
  if (l.transparency && l.colourType == PNG_COLOR_TYPE_PALETTE) {
    png_set_tRNS(png, info, alpha.data(), entries, nullptr);
  } else if (l.transparency) {
    png_color_16 key{0, 3, 5, 7, 2};
    png_set_tRNS(png, info, nullptr, 0, &key);
  }
  png_write_info(png, info);
  const int channels = png_get_channels(png, info);
  const size_t rowBytes = png_get_rowbytes(png, info);
  std::vector<Bytes> rows((size_t)height, Bytes(rowBytes));
  for (int y = 0; y < height; ++y) {
    for (size_t b = 0; b < rowBytes; ++b)
      rows[(size_t)y][b] = (uint8_t)((b * 7 + (size_t)y * 13) ^ (b >> 2));
  }
  std::vector<png_bytep> pointers;
  for (Bytes& r : rows) pointers.push_back(r.data());
  (void)channels;
  png_write_image(png, pointers.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}
