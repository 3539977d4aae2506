// Bytes from the machine's secure random source, for what must not be
// guessed (a token that lets a machine back into its match). Never the
// game's generators: those are seeded and replayed.
#pragma once

#include <cstddef>

// Fills `size` bytes; false when the source cannot give them.
bool secureRandomBytes(void* to, size_t size);
