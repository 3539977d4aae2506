/*
 * Picks two memory figures out of the kernel's status text by line prefix.
 */
#include "memory.h"

#include <cstdio>
#include <cstring>

MemoryUse memoryUse() {
  MemoryUse use;
  std::FILE* f = std::fopen("/proc/self/status", "r");
  if (f == nullptr) return use;
  char line[256];
  while (std::fgets(line, sizeof line, f) != nullptr) {
    // %ld skips the padding after the six-character prefix.
    if (std::strncmp(line, "VmRSS:", 6) == 0) std::sscanf(line + 6, "%ld", &use.rssKb);
    if (std::strncmp(line, "VmHWM:", 6) == 0) std::sscanf(line + 6, "%ld", &use.hwmKb);
  }
  std::fclose(f);
  return use;
}
