// What the online pages say of a link and of its failures.
#include "net/online_pages.h"

#include <cstdio>
#include <cstring>


namespace {

// Text longer than the field is cut to fit and still closed with a zero; null is copied as "".
template <int N>
void copyText(char (&to)[N], const char* from) {
  std::snprintf(to, N, "%s", from ? from : "");
}

struct Failure {
  const char* word;
  const char* what;
  const char* hint;
};

// Matched by the whole word, so the order is free. A word missing here, such as "helper-ended", is
// shown by its own sentence instead.
constexpr Failure failures[] = {
    {"no-rendezvous", "NO RENDEZVOUS IS SET, SO ONLINE PLAY CANNOT START.",
     "SET rendezvous = https://... IN THE SETTINGS FILE, OR GIVE --rendezvous URL; THE README'S \"ONLINE PLAY\" "
     "SECTION SAYS HOW."},
    {"rendezvous-unreachable", "THE RENDEZVOUS CANNOT BE REACHED.",
     "CHECK THIS MACHINE'S INTERNET CONNECTION, OR TRY AGAIN LATER."},
    {"bad-certificate", "THE RENDEZVOUS COULD NOT PROVE WHO IT IS: ITS CERTIFICATE WAS REFUSED.",
     "CHECK --rendezvous AND --rendezvous-ca, OR ASK WHOEVER RUNS IT."},
    {"no-such-room", "NO GAME HAS THAT CODE: IT IS WRONG, OR IT HAS EXPIRED.",
     "CHECK THE CODE WITH THE HOST, OR ASK FOR A NEW ONE."},
    {"room-full", "THAT GAME IS FULL: IT HAS FOUR PLAYERS ALREADY.", "ASK THE HOST, OR HOST A GAME OF YOUR OWN."},
    {"link-failed", "NO PATH BETWEEN THE MACHINES WAS FOUND, NOT EVEN THROUGH THE RELAY.",
     "ONE OF THE NETWORKS MAY BLOCK GAMES; TRY ANOTHER ONE, OR PLAY ON THIS NETWORK."},
    {"slow-down", "THE RENDEZVOUS ASKS FOR A PAUSE: TOO MANY TRIES.", "WAIT A MINUTE, THEN TRY AGAIN."},
    {"no-helper", "ONLINE PLAY COULD NOT START ITS HELPER PROGRAM.",
     "QUENTARISO-ONLINE BELONGS BESIDE THE GAME OR ON THE PATH."},
};

// The sentence in capitals, as the pages write.
template <int N>
void copyShouted(char (&to)[N], const char* from) {
  copyText(to, from);
  // Only a to z change; digits, signs and all other bytes stay as they are.
  for (char& c : to) c = (c >= 'a' && c <= 'z') ? (char)(c - 'a' + 'A') : c;
}

}  // namespace

void showOnlineFailure(const char* word, const char* sentence, OnlineView& v) {
  v.page = OnlinePageFailed;
  for (const Failure& f : failures) {
    // A null word is compared as "", which equals no entry, so it ends at the sentence below.
    if (std::strcmp(f.word, word ? word : "") != 0) continue;
    copyText(v.failure, f.what);
    copyText(v.hint, f.hint);
    return;
  }
  copyShouted(v.failure, sentence && sentence[0] ? sentence : "ONLINE PLAY STOPPED.");
  copyText(v.hint, "GO BACK AND TRY AGAIN.");
}

void showOnlineLink(const OnlineLink& link, OnlineView& v) {
  // A failure returns at once, leaving the step, code and guest lines of `v` as they last were.
  if (link.step == OnlineStep::Failed) return showOnlineFailure(link.errorWord, link.errorText, v);
  copyText(v.step, onlineStepWords(link));
  copyText(v.shownCode, link.code);
  // The code outlives the helper in the link, so an ended link has to be ruled out separately.
  v.ready = link.hosting && link.code[0] != '\0' && link.step != OnlineStep::Ended;
  // Member 0 is the host itself; the guests present follow, as many as show.
  int shown = 0;
  for (int m = 1; m < (int)(sizeof link.guests / sizeof link.guests[0]) && shown < OnlineGuestsShown; ++m) {
    const OnlineGuest& g = link.guests[m];
    if (!g.present) continue;
    OnlineGuestLine& line = v.guests[shown++];
    line.present = true;
    line.linked = g.linked;
    line.relayed = g.relayed;
    copyText(line.name, g.name);
  }
  // The view is kept between calls, so unused lines are blanked, or a guest who left would still
  // be listed.
  for (; shown < OnlineGuestsShown; ++shown) v.guests[shown] = OnlineGuestLine{};
}
