// The desktop icon the generator writes beside the game: a 64 x 64 picture
// with clear rounded corners and a solid middle.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <string>

namespace {

TEST(AssetIcon, IsASquareTileWithClearCorners) {
  const std::string path = std::string(GAME_DIR) + "/icon/quentariso.png";
  SDL_Surface* raw = IMG_Load(path.c_str());
  ASSERT_NE(raw, nullptr) << path;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(raw);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->w, 64);
  EXPECT_EQ(s->h, 64);
  auto alpha = [s](int x, int y) {
    const auto* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
    return reinterpret_cast<const uint32_t*>(row)[x] >> 24;
  };
  if (s->w == 64 && s->h == 64) {
    for (int x : {0, 63})
      for (int y : {0, 63}) EXPECT_EQ(alpha(x, y), 0u) << "corner " << x << "," << y;
    int solid = 0;
    for (int y = 8; y < 56; ++y)
      for (int x = 8; x < 56; ++x) solid += alpha(x, y) == 255;
    EXPECT_EQ(solid, 48 * 48);
  }
  SDL_FreeSurface(s);
}

}  // namespace
