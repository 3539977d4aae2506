#!/bin/bash
# Online play tried on one machine (as root; tools/run.sh online-bed builds
# the programs and starts this): the namespace internet of bed.sh, with
# coturn and a rendezvous on its public side and four homes (A, B behind cone
# routers, C, D behind symmetric ones), each home's settings file naming
# the rendezvous. Prints how to start games in the homes, then waits; Ctrl+C
# removes everything. Nothing leaves these namespaces: coturn refuses
# loopback peers, so the servers cannot run on this machine's own addresses.
#   online_bed.sh BUILD_FOLDER
set -u
here=$(cd "$(dirname "$0")" && pwd)
build=$(realpath "${1:?the build folder}")
BED=qob
state=/tmp/quentariso-online-bed
. "$here/bed.sh"
bed_require
for program in quentariso quentariso-online quentariso-rendezvous; do
  [ -x "$build/$program" ] || { echo "$build/$program is not built"; exit 1; }
done
bed_down "$state"  # what a run killed outright may have left
rm -rf "$state"
mkdir -p "$state"
sleeper=
trap '[ -n "$sleeper" ] && kill $sleeper 2>/dev/null; bed_down "$state"; rm -rf "$state"; echo "online bed removed"' EXIT
trap 'exit 0' INT TERM
bed_up "$state" "$build/quentariso-rendezvous" || exit 1
for h in $BED_HOMES; do
  mkdir -p "$state/home$h/quentariso"
  printf 'rendezvous = https://203.0.113.20:8443\nrendezvous_ca = %s/cert.pem\n' "$state" \
    > "$state/home$h/quentariso/settings"
done
game() {  # the command that starts a game in home $1
  echo "ip netns exec ${BED}h$1 env XDG_CONFIG_HOME=$state/home$1 DISPLAY=\${DISPLAY:-} XAUTHORITY=\${XAUTHORITY:-} $build/quentariso"
}
cat <<TEXT
The online bed is up: homes A and B behind cone routers, C and D behind
symmetric ones; coturn on 203.0.113.10:3478, the rendezvous on
https://203.0.113.20:8443 (each home's settings file names it).
In another terminal, as root (sudo -E keeps your DISPLAY):
  $(game A) --host --online
      prints "invite code: XXXXXX"; then, for a guest behind a symmetric router:
  $(game C) --join-code XXXXXX
  (B joins directly, C and D through the relay; add --headless to play
  without windows, and --start-with 2 on the host to start at once.)
The relay's traffic:  ip netns exec ${BED}turn nft list counters
Logs: $state (turn.log, rdv.out). Ctrl+C here removes it all.
TEXT
# A wait the trap may cut short (a sleep in the foreground would hold it off).
while :; do
  sleep 3600 &
  sleeper=$!
  wait $sleeper
done
