/*
 * Fills the buffer from the kernel's getrandom, asking again after a signal or a short read until
 * it is full.
 */
#include "platform/secure_random.h"

#include <sys/random.h>

#include <cerrno>
#include <cstdint>

bool secureRandomBytes(void* to, size_t size) {
  auto* at = static_cast<uint8_t*>(to);
  for (size_t done = 0; done < size;) {
    const ssize_t n = getrandom(at + done, size - done, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += (size_t)n;
  }
  return true;
}
