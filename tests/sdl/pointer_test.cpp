// The mouse pointer over the game's window: hidden once the mouse has
// rested a moment, shown again as soon as it moves. Linked against the SDL
// backend itself, with SDL's dummy video and audio drivers.
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/platform.h"

namespace {

bool pointerShown() { return SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE; }

TEST(Pointer, HidesAtRestAndShowsWhenTheMouseMoves) {
  ASSERT_EQ(platformInit(), 0) << platformError();
  processMessages();
  EXPECT_TRUE(pointerShown());
  // A little longer than the pointer's rest.
  SDL_Delay(1700);
  processMessages();
  EXPECT_FALSE(pointerShown());
  SDL_Event move;
  SDL_zero(move);
  move.type = SDL_MOUSEMOTION;
  move.motion.x = 10;
  move.motion.y = 10;
  ASSERT_EQ(SDL_PushEvent(&move), 1);
  processMessages();
  EXPECT_TRUE(pointerShown());
  platformShutdown();
}

}  // namespace
