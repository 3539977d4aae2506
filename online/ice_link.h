// One ICE link (libnice, RFC 5245, UDP only) to one other member of a room.
// Its description (credentials and candidates) goes through the rendezvous;
// its data is whatever the game's ENet sends.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "turn.h"

typedef struct _GMainContext GMainContext;
typedef struct _NiceAgent NiceAgent;

namespace online {

enum class LinkPath { None, Direct, Relay };

// How the path of a selected pair is named: through a relay when either end
// is a relayed candidate, direct otherwise.
LinkPath pathOf(bool localRelayed, bool remoteRelayed);
const char* pathWord(LinkPath path);

struct LinkSettings {
  TurnServer turn;  // empty address: no relay (tests on loopback)
  bool controlling = false;
  std::vector<std::string> localAddresses;  // empty: every interface
};

struct LinkEvents {
  std::function<void()> gathered;
  std::function<void()> ready;
  std::function<void()> failed;
  std::function<void(const char* data, size_t size)> received;
};

class IceLink {
 public:
  IceLink(GMainContext* context, const LinkSettings& settings, LinkEvents events);
  ~IceLink();
  IceLink(const IceLink&) = delete;
  IceLink& operator=(const IceLink&) = delete;

  bool start();  // begins gathering; false when libnice refuses
  bool gathered() const { return gathered_; }
  std::string localDescription() const;
  // Takes the other side's description; before gathering ends it is kept and
  // taken when gathering does. False when it holds no usable candidate.
  bool setRemote(const std::string& description);
  bool ready() const { return ready_; }
  LinkPath path() const;
  void send(const char* data, size_t size);
  void close();  // releases the relay allocation; closed() once done
  bool closed() const { return closed_; }

 private:
  friend struct LinkCallbacks;  // libnice's signals, in ice_link.cpp
  void gatheringDone();
  void stateChanged(unsigned state);
  bool applyRemote();

  NiceAgent* agent_ = nullptr;
  unsigned stream_ = 0;
  LinkEvents events_;
  std::string pendingRemote_;
  bool gathered_ = false, remoteSet_ = false, ready_ = false, failed_ = false;
  bool closing_ = false, closed_ = false;
};

}  // namespace online
