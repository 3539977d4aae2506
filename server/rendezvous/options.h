// The command line of quentariso-rendezvous.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "service.h"
#include "store.h"

namespace rdv {

struct Options {
  std::string listen_host;
  int listen_port = -1;
  std::string cert, key;
  std::string redis_host;  // empty: rooms in this process's memory
  int redis_port = 0;
  int threads = 0;  // worker threads; 0: enough for the long polls and the rest
  Limits limits;
  ServiceConfig service;
};

// The options, or nothing with `error` set to one line for the operator.
std::optional<Options> read_options(const std::vector<std::string>& args, std::string& error);
// "HOST:PORT" or "[V6]:PORT"; false when it is neither.
bool split_address(const std::string& text, std::string& host, int& port);

}  // namespace rdv
