// Where every benchmark begins: the program's state as it starts, so that
// none plays or draws differently for the benchmarks that ran before it.
#pragma once

#include <cstdint>
#include <string>

// The headless platform reset (its generators seeded from `seed`, its
// sheets from `assetRoot`), the match and the show as the program starts
// them, with the remembered setup back to the choices a first start has.
void freshStart(uint32_t seed = 1, const std::string& assetRoot = "");
