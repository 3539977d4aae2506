// What a machine keeps to come back into its match after a drop: a token
// the host gave it, which nobody else can know, in a file only the player
// can read. The file outlives the program (killed, it is found again when
// the program starts with the same --join) and goes at the match's end.
// The token is never printed or logged.
#pragma once

#include <cstdint>
#include <string>

constexpr int TokenBytes = 16;

struct ReturnToken {
  uint8_t bytes[TokenBytes] = {};
};

// A fresh token from the machine's secure random source; false without one.
bool makeToken(ReturnToken& token);
// Compared in the same time whatever the bytes, so that a guess learns
// nothing from how long the answer took.
bool sameToken(const ReturnToken& a, const ReturnToken& b);
// Whether a token was ever given (all zero: none).
bool hasToken(const ReturnToken& token);

// The match, this machine's place in it and its token; and the program
// that keeps it, for the one started after it to know that it is gone.
struct ReturnTicket {
  uint32_t session = 0;
  int machine = 0;
  ReturnToken token;
  int keeper = 0;  // its process id, 0: this one's (written as such)
};
// Whether the program that wrote the ticket has ended: only then may
// another take its place (two games of one player joined to one host
// must not take each other's).
bool keeperGone(const ReturnTicket& ticket);

// The folder tickets are kept in: $XDG_RUNTIME_DIR/quentariso, or
// /tmp/quentariso-UID where that is not set. Made for this user alone (mode
// 0700) when missing; refused ("") when it is a link, another's, or open to
// others.
std::string ticketFolder();
// The ticket's file in `folder` for the host as the player named it (an
// address and port, or a join code): "" when `folder` is.
std::string ticketPath(const std::string& folder, const std::string& where);
// Written whole with mode 0600; false when it cannot be.
bool writeTicket(const std::string& path, const ReturnTicket& ticket);
// False when there is none, or it is not this user's alone, or not a ticket.
bool readTicket(const std::string& path, ReturnTicket& ticket);
void removeTicket(const std::string& path);
