// Squeezed bytes open to exactly what went in, and anything that is not
// whole squeezed bytes, or opens past the room given, opens to nothing.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/squeeze.h"

namespace {

std::vector<uint8_t> sample(size_t size) {
  std::vector<uint8_t> bytes(size);
  uint32_t r = 12345;
  for (size_t i = 0; i < size; ++i) {
    r = r * 1664525u + 1013904223u;
    bytes[i] = (i % 7 == 0) ? (uint8_t)(r >> 24) : 0;  // mostly zeros, as a saved match is
  }
  return bytes;
}

TEST(Squeeze, OpensToWhatWentIn) {
  for (size_t size : {1u, 100u, 40000u}) {
    const std::vector<uint8_t> in = sample(size);
    std::vector<uint8_t> packed(squeezedRoom(size)), out(size);
    const size_t n = squeezeBytes(in.data(), size, packed.data(), packed.size());
    ASSERT_GT(n, 0u) << size;
    ASSERT_EQ(unsqueezeBytes(packed.data(), n, out.data(), out.size()), size);
    EXPECT_EQ(out, in);
    if (size == 40000u) {
      EXPECT_LT(n, size / 3);
    }
  }
}

TEST(Squeeze, RefusesWhatIsNotWholeOrTooBig) {
  const std::vector<uint8_t> in = sample(5000);
  std::vector<uint8_t> packed(squeezedRoom(in.size())), out(in.size());
  const size_t n = squeezeBytes(in.data(), in.size(), packed.data(), packed.size());
  ASSERT_GT(n, 10u);
  EXPECT_EQ(unsqueezeBytes(packed.data(), n - 5, out.data(), out.size()), 0u);  // cut short
  EXPECT_EQ(unsqueezeBytes(packed.data(), n, out.data(), out.size() - 1), 0u);  // no room
  std::vector<uint8_t> spoiled(packed.begin(), packed.begin() + (long)n);
  spoiled[n / 2] ^= 0x5A;
  EXPECT_EQ(unsqueezeBytes(spoiled.data(), n, out.data(), out.size()), 0u);
  std::vector<uint8_t> trailing(packed.begin(), packed.begin() + (long)n);
  trailing.push_back(0);  // more than the squeezed bytes
  EXPECT_EQ(unsqueezeBytes(trailing.data(), trailing.size(), out.data(), out.size()), 0u);
  uint8_t tiny[4];
  EXPECT_EQ(squeezeBytes(in.data(), in.size(), tiny, sizeof tiny), 0u);
}

}  // namespace
