// Blinking and flashing strengths shared by the title and the results
// screen. Every sine argument and result is kept in single precision,
// so the blink lands on the same alpha values frame after frame.
#pragma once

#include <cmath>

// trunc(scale * sin(sin(rate * t))): rises and falls with a period of about
// 2 pi / rate frames and stays negative (so invisible) half of the time.
inline int pulse(float rate, int t, int scale) {
  float inner = rate * static_cast<float>(t);
  float once = static_cast<float>(std::sin(static_cast<double>(inner)));
  float twice = static_cast<float>(std::sin(static_cast<double>(once)));
  return static_cast<int>(scale * static_cast<double>(twice));
}

// trunc(scale * sin(3.14 * k / 30)): one rise and fall over k = 1..29.
inline int halfWave(int k, int scale) {
  float arg = 3.14f * static_cast<float>(k) / 30.0f;
  float s = static_cast<float>(std::sin(static_cast<double>(arg)));
  return static_cast<int>(scale * static_cast<double>(s));
}
