// Squeezing bytes for the wire: a saved match, a run of inputs. zlib's
// deflate underneath, behind the platform's door like every library.
#pragma once

#include <cstddef>
#include <cstdint>

// Writes `size` bytes of `from` squeezed into `to` (at most `room` bytes);
// returns how many were written, or 0 when they do not fit.
size_t squeezeBytes(const void* from, size_t size, uint8_t* to, size_t room);
// The bytes `squeezeBytes` wrote, opened into `to` (at most `room`); returns
// the opened size, or 0 when `from` is not whole, is not squeezed bytes, or
// opens to more than `room`. Never reads or writes past the sizes given.
size_t unsqueezeBytes(const uint8_t* from, size_t size, void* to, size_t room);
// The room `squeezeBytes` may need for `size` bytes at worst.
size_t squeezedRoom(size_t size);
