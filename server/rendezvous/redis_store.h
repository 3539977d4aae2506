// Rooms in a Redis shared by several rendezvous processes: any of them can
// serve any call. Every key expires with its room, so Redis forgets dead
// rooms by itself.
//   rdv:CODE:room        hash t<M> token, n<M> name of each member present
//   rdv:CODE:inbox:M     list of member M's waiting messages
//   rdv:CODE:bytes:M     their size together
//   rdv:rooms            sorted set of live codes by expiry (the room cap)
//   rdv:rate:W:ADDR:MIN  calls of kind W from ADDR in that minute
#pragma once
#include <memory>
#include <string>

#include "store.h"

namespace rdv {

// Nothing when Redis cannot be reached at HOST:PORT.
std::unique_ptr<Store> redis_store(const std::string& host, int port, const Limits& limits,
                                   std::string& error);

}  // namespace rdv
