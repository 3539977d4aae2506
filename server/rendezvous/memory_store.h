// Rooms in this process's memory: one process serves them all.
#pragma once
#include <memory>

#include "store.h"

namespace rdv {

std::unique_ptr<Store> memory_store(const Limits& limits);

// Every member's waiting messages together, in this process: past it, a
// send is refused as busy.
constexpr size_t kQueuedBytes = 256u * 1024 * 1024;

}  // namespace rdv
