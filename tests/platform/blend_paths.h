// The compositor's blend paths that this processor runs, for tests that
// repeat themselves on each one.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/compositor.h"

inline std::vector<BlendPath> runnablePaths() {
  std::vector<BlendPath> paths;
  for (BlendPath p : {BlendPath::Plain, BlendPath::Sse2, BlendPath::Avx2, BlendPath::Avx512}) {
    if (blendPathRuns(p)) paths.push_back(p);
  }
  return paths;
}

inline std::string pathName(BlendPath path) {
  switch (path) {
    case BlendPath::Plain: return "Plain";
    case BlendPath::Sse2: return "Sse2";
    case BlendPath::Avx2: return "Avx2";
    case BlendPath::Avx512: return "Avx512";
  }
  return "Unknown";
}

inline std::string pathTestName(const ::testing::TestParamInfo<BlendPath>& info) {
  return pathName(info.param);
}

// Failure messages name the path rather than showing its bytes.
inline void PrintTo(BlendPath path, std::ostream* out) { *out << pathName(path); }
