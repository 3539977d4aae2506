// The font library is mapped only once text is drawn: a local game, whose
// screens are pictures, never loads it. Linked against the SDL backend, with
// SDL's dummy video and audio drivers.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/platform.h"

namespace {

bool mapped(const std::string& library) {
  std::ifstream maps("/proc/self/maps");
  std::string line;
  while (std::getline(maps, line)) {
    if (line.find(library) != std::string::npos) return true;
  }
  return false;
}

TEST(FontLibrary, IsMappedAtTheFirstTextOnly) {
  ASSERT_EQ(platformInit(), 0) << platformError();
  clearScreen();
  presentScreen();
  EXPECT_FALSE(mapped("libSDL2_ttf"));
  EXPECT_FALSE(mapped("libfreetype"));
  drawText(10, 10, "ready", colorRGB(255, 255, 255), 0);
  EXPECT_TRUE(mapped("libSDL2_ttf"));
  presentScreen();
  platformShutdown();
}

}  // namespace
