#include <gtest/gtest.h>

#include "platform/letterbox.h"

namespace {

TEST(Letterbox, PictureKeepsItsShapeCentredInAnyOutput) {
  const struct {
    int outW, outH;
    PictureRect expected;
  } cases[] = {
      {800, 480, {0, 0, 800, 480}},
      {1600, 960, {0, 0, 1600, 960}},
      {1024, 768, {0, 77, 1024, 614}},   // bars above and below
      {1920, 1080, {60, 0, 1800, 1080}}, // bars left and right
      {880, 360, {140, 0, 600, 360}},
      {500, 500, {0, 100, 500, 300}},
      {1000, 400, {166, 0, 667, 400}},   // 666.7 wide rounds to 667
      {801, 480, {0, 0, 800, 480}},      // one spare column stays on the left
      {1, 1, {0, 0, 1, 1}},
      {3, 10000, {0, 4999, 3, 2}},
      {0, 480, {}},
      {800, 0, {}},
      {-5, 100, {}},
  };
  for (const auto& c : cases) {
    const PictureRect r = letterbox(c.outW, c.outH);
    EXPECT_EQ(r.x, c.expected.x) << c.outW << "x" << c.outH;
    EXPECT_EQ(r.y, c.expected.y) << c.outW << "x" << c.outH;
    EXPECT_EQ(r.w, c.expected.w) << c.outW << "x" << c.outH;
    EXPECT_EQ(r.h, c.expected.h) << c.outW << "x" << c.outH;
  }
}

TEST(Letterbox, NeverSpillsOutOfTheOutput) {
  for (int w = 1; w <= 2000; w += 37) {
    for (int h = 1; h <= 2000; h += 41) {
      const PictureRect r = letterbox(w, h);
      ASSERT_GE(r.x, 0);
      ASSERT_GE(r.y, 0);
      ASSERT_LE(r.x + r.w, w) << w << "x" << h;
      ASSERT_LE(r.y + r.h, h) << w << "x" << h;
      // One side always touches the output's edges.
      ASSERT_TRUE(r.w == w || r.h == h) << w << "x" << h;
      // Centred: the spare room splits evenly, the odd pixel on the far side.
      ASSERT_LE((w - r.w) - 2 * r.x, 1);
      ASSERT_LE((h - r.h) - 2 * r.y, 1);
    }
  }
}

}  // namespace
