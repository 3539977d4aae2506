#include <gtest/gtest.h>

#include <vector>

#include "app/game.h"

namespace {

struct Case {
  std::vector<const char*> args;
  int result;
  bool seeded;
  int seed;
};

TEST(Options, CommandLines) {
  const Case cases[] = {
      {{}, 0, false, 0},
      {{"--seed", "42"}, 0, true, 42},
      {{"--seed", "-7"}, 0, true, -7},
      {{"--seed"}, 2, false, 0},
      {{"--seed", "4x"}, 2, false, 0},
      {{"--seed", "99999999999"}, 2, false, 0},
      {{"--bogus"}, 2, false, 0},
  };
  for (const Case& c : cases) {
    std::vector<char*> argv = {const_cast<char*>("quentariso")};
    for (const char* a : c.args) argv.push_back(const_cast<char*>(a));
    GameOptions options;
    EXPECT_EQ(parseOptions((int)argv.size(), argv.data(), options), c.result);
    if (c.result == 0) {
      EXPECT_EQ(options.seeded, c.seeded);
      EXPECT_EQ(options.seed, c.seed);
    }
  }
}

}  // namespace
