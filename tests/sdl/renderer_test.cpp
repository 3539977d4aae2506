// Which OpenGL renderers are rasterizers on the processor, passed over for
// SDL's software renderer: the names Mesa gives its own, and never a card's.
#include <gtest/gtest.h>

#include "platform/sdl/sdl_backend.h"

namespace {

struct NameCase {
  const char* glRenderer;
  bool software;
};

TEST(PresentRenderer, KnowsTheRasterizersOnTheProcessor) {
  const NameCase cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"softpipe", true},
      {"Mesa X11 swrast", true},
      {"Software Rasterizer", true},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0)", false},
      {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
      {"virgl (Mesa Intel(R) Xe Graphics)", false},
      {"", false},
      {nullptr, false},
  };
  for (const NameCase& c : cases) {
    EXPECT_EQ(namesSoftwareRasterizer(c.glRenderer), c.software)
        << (c.glRenderer ? c.glRenderer : "(no name)");
  }
}

}  // namespace
