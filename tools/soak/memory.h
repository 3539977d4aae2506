// The process's own memory as the kernel counts it.
#pragma once

struct MemoryUse {
  long rssKb = -1;  // VmRSS: resident now
  long hwmKb = -1;  // VmHWM: the most ever resident
};

// -1 for a figure /proc/self/status does not give.
MemoryUse memoryUse();
