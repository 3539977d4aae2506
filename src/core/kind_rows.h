// Tables of one row per kind (items, stage events, their words and icons)
// check at compile time that no kind was left without its row. A missing
// row stops the build at the table, and the compiler's note names the first
// kind without one: "[with int FirstKindWithoutItsRow = 19]".
#pragma once

#include <cstddef>

// -1 when every kind has its row.
template <int FirstKindWithoutItsRow>
constexpr bool everyKindHasItsRow() {
  static_assert(FirstKindWithoutItsRow < 0,
                "a table of one row per kind lacks a row: the first kind without its row is "
                "FirstKindWithoutItsRow, named just above");
  return true;
}

// For a table written without its size: `Rows` rows for `Kinds` kinds.
template <std::size_t Rows, int Kinds>
constexpr bool oneRowPerKind() {
  static_assert(Rows <= static_cast<std::size_t>(Kinds),
                "a table of one row per kind has more rows than there are kinds");
  return everyKindHasItsRow<(Rows < static_cast<std::size_t>(Kinds) ? static_cast<int>(Rows) : -1)>();
}
