// Checks a random rule's odds over many seeded draws: every value's share
// must lie within four standard deviations of its weight's share.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

template <typename Draw>
void expectOdds(Draw draw, const std::vector<double>& weights, int draws) {
  std::vector<int> counts(weights.size(), 0);
  for (int i = 0; i < draws; ++i) {
    const int value = draw();
    ASSERT_GE(value, 0);
    ASSERT_LT(value, static_cast<int>(weights.size()));
    ++counts[static_cast<size_t>(value)];
  }
  double total = 0;
  for (double w : weights) total += w;
  for (size_t v = 0; v < weights.size(); ++v) {
    const double p = weights[v] / total;
    if (p == 0) {
      EXPECT_EQ(counts[v], 0) << "value " << v << " never comes";
      continue;
    }
    const double expected = draws * p;
    const double sigma = std::sqrt(draws * p * (1 - p));
    EXPECT_NEAR(counts[v], expected, 4 * sigma) << "value " << v;
  }
}
