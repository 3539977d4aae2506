// A test's numbers of one item kind each, written as a braced list: a list
// with a number too few or too many for ItemKinds stops the build, naming
// the first kind without its number, instead of filling the rest with 0.
#pragma once

#include <array>
#include <cstddef>

#include "core/kind_rows.h"
#include "core/names.h"

using PerKind = std::array<int, ItemKinds>;

template <std::size_t N>
constexpr PerKind perKind(const int (&values)[N]) {
  static_assert(oneRowPerKind<N, ItemKinds>(), "one number per item kind");
  PerKind all{};
  for (std::size_t kind = 0; kind < N; ++kind) all[kind] = values[kind];
  return all;
}
