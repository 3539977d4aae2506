#include "ice_link.h"

#include <agent.h>

namespace online {

struct LinkCallbacks {
  static void gathered(NiceAgent*, guint, gpointer self) { static_cast<IceLink*>(self)->gatheringDone(); }
  static void state(NiceAgent*, guint, guint, guint state, gpointer self) {
    static_cast<IceLink*>(self)->stateChanged(state);
  }
  static void data(NiceAgent*, guint, guint, guint size, gchar* data, gpointer self) {
    auto* link = static_cast<IceLink*>(self);
    if (link->events_.received && !link->closing_) link->events_.received(data, size);
  }
  static void closed(GObject*, GAsyncResult*, gpointer self) { static_cast<IceLink*>(self)->closed_ = true; }
};

LinkPath pathOf(bool localRelayed, bool remoteRelayed) {
  return localRelayed || remoteRelayed ? LinkPath::Relay : LinkPath::Direct;
}

const char* pathWord(LinkPath path) {
  return path == LinkPath::Relay ? "relay" : path == LinkPath::Direct ? "direct" : "none";
}

IceLink::IceLink(GMainContext* context, const LinkSettings& settings, LinkEvents events)
    : events_(std::move(events)) {
  // Aggressive nomination: the first pair that works is used at once.
  agent_ = nice_agent_new_full(context, NICE_COMPATIBILITY_RFC5245, NICE_AGENT_OPTION_NONE);
  g_object_set(agent_, "controlling-mode", settings.controlling ? TRUE : FALSE, "ice-tcp", FALSE,
               "upnp", FALSE, nullptr);
  for (const std::string& text : settings.localAddresses) {
    NiceAddress address;
    nice_address_init(&address);
    if (nice_address_set_from_string(&address, text.c_str())) nice_agent_add_local_address(agent_, &address);
  }
  g_signal_connect(agent_, "candidate-gathering-done", G_CALLBACK(LinkCallbacks::gathered), this);
  g_signal_connect(agent_, "component-state-changed", G_CALLBACK(LinkCallbacks::state), this);
  stream_ = nice_agent_add_stream(agent_, 1);
  // Only the TURN server: its Allocate answer also tells the reflexive
  // address, and a separate STUN server slowed gathering by seconds.
  if (!settings.turn.address.empty())
    nice_agent_set_relay_info(agent_, stream_, 1, settings.turn.address.c_str(), settings.turn.port,
                              settings.turn.username.c_str(), settings.turn.password.c_str(),
                              NICE_RELAY_TYPE_TURN_UDP);
  nice_agent_attach_recv(agent_, stream_, 1, context, LinkCallbacks::data, this);
}

IceLink::~IceLink() {
  // A close still under way keeps its agent: its callback would find this
  // link gone. Only the end of the program is left then.
  if (!agent_ || (closing_ && !closed_)) return;
  g_signal_handlers_disconnect_by_data(agent_, this);
  if (stream_) nice_agent_attach_recv(agent_, stream_, 1, nullptr, nullptr, nullptr);
  g_object_unref(agent_);
}

bool IceLink::start() { return stream_ != 0 && nice_agent_gather_candidates(agent_, stream_); }

std::string IceLink::localDescription() const {
  gchar* sdp = nice_agent_generate_local_sdp(agent_);
  std::string out = sdp ? sdp : "";
  g_free(sdp);
  return out;
}

bool IceLink::setRemote(const std::string& description) {
  if (description.empty() || remoteSet_) return false;
  pendingRemote_ = description;
  return gathered_ ? applyRemote() : true;
}

bool IceLink::applyRemote() {
  remoteSet_ = true;
  if (nice_agent_parse_remote_sdp(agent_, pendingRemote_.c_str()) > 0) return true;
  failed_ = true;
  if (events_.failed) events_.failed();
  return false;
}

LinkPath IceLink::path() const {
  NiceCandidate* local = nullptr;
  NiceCandidate* remote = nullptr;
  if (!ready_ || !nice_agent_get_selected_pair(agent_, stream_, 1, &local, &remote)) return LinkPath::None;
  return pathOf(local->type == NICE_CANDIDATE_TYPE_RELAYED, remote->type == NICE_CANDIDATE_TYPE_RELAYED);
}

void IceLink::send(const char* data, size_t size) {
  if (ready_ && !closing_) nice_agent_send(agent_, stream_, 1, static_cast<guint>(size), data);
}

void IceLink::close() {
  if (closing_) return;
  closing_ = true;
  nice_agent_close_async(agent_, LinkCallbacks::closed, this);
}

void IceLink::gatheringDone() {
  if (gathered_) return;
  gathered_ = true;
  if (events_.gathered) events_.gathered();
  if (!pendingRemote_.empty() && !remoteSet_) applyRemote();
}

void IceLink::stateChanged(unsigned state) {
  if (closing_) return;
  // Connected is enough: a nominated pair carries data. Ready comes only
  // once every better pair has failed, and the checks toward the other
  // side's private address take two seconds to give up.
  bool working = state == NICE_COMPONENT_STATE_CONNECTED || state == NICE_COMPONENT_STATE_READY;
  if (working && !ready_) {
    ready_ = true;
    if (events_.ready) events_.ready();
  } else if (state == NICE_COMPONENT_STATE_FAILED && !ready_ && !failed_) {
    failed_ = true;
    if (events_.failed) events_.failed();
  }
}

}  // namespace online
