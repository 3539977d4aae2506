// quentariso-online: the game's link to other players over the internet.
// The game starts it when online play is chosen and reads its status lines.
#include <glib.h>
#include <signal.h>

#include <cstdio>

#include "options.h"
#include "sessions.h"
#include "status.h"

namespace {

// GLib writes its debug and info messages (libnice's among them, when
// G_MESSAGES_DEBUG asks for them) to stdout, where the game reads status
// lines: every message of the libraries goes to stderr instead.
void logToStderr(const gchar* domain, GLogLevelFlags, const gchar* message, gpointer) {
  std::fprintf(stderr, "%s: %s\n", domain ? domain : "glib", message);
}

GLogWriterOutput writeToStderr(GLogLevelFlags level, const GLogField* fields, gsize count, gpointer) {
  if (!g_log_writer_default_would_drop(level, nullptr)) {
    gchar* text = g_log_writer_format_fields(level, fields, count, FALSE);
    std::fprintf(stderr, "%s\n", text);
    g_free(text);
  }
  return G_LOG_WRITER_HANDLED;
}

}  // namespace

int main(int argc, char** argv) {
  signal(SIGPIPE, SIG_IGN);
  g_log_set_default_handler(logToStderr, nullptr);
  g_log_set_writer_func(writeToStderr, nullptr, nullptr);
  std::string problem;
  auto options = online::parseOptions(argc, argv, problem);
  if (!options) {
    std::fprintf(stderr,
                 "quentariso-online: %s\n"
                 "usage: quentariso-online host --rendezvous URL [--rendezvous-ca FILE] --game-port PORT [--name NAME]\n"
                 "       quentariso-online join CODE --rendezvous URL [--rendezvous-ca FILE] [--name NAME]\n",
                 problem.c_str());
    return 2;
  }
  return options->host ? online::runHost(*options) : online::runGuest(*options);
}
