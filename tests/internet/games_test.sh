#!/bin/bash
# The game itself online across home routers (run as root):
#   games_test.sh GAME RENDEZVOUS [ROOM...]   (ROOM: see game_check.py)
# builds the namespace internet (bed.sh); in each room a headless game hosts
# with --host --online in one home and games in the other homes join with
# --join-code, every machine fed from a recording and recording the match.
# The default rooms: one pair of each kind (cone-cone direct, cone-symmetric
# and symmetric-symmetric through the relay) and a room of four (host in A,
# guests in B, C and D), then a symmetric pair whose routers cannot reach the
# relay (the joining game must give up, saying so). The longer matrix, both ways round and longer matches:
#   MATCH_FRAMES=1800 games_test.sh GAME RENDEZVOUS A-B B-A A-C C-A B-D D-B C-D D-C A-BCD C-ABD
# Exits 77 (skipped) where network namespaces cannot be made; removes
# everything afterwards (KEEP_BED_STATE=1 keeps the logs and recordings).
set -u
here=$(cd "$(dirname "$0")" && pwd)
game=$(realpath "$1")
rendezvous=$(realpath "$2")
shift 2
rooms=("$@")
[ ${#rooms[@]} -gt 0 ] || rooms=(A-B A-C C-D A-BCD C-D!)
BED=qg$(printf %04x $(( $$ % 65536 )))
. "$here/bed.sh"
bed_require
[ -x "$(dirname "$game")/quentariso-online" ] || { echo "SKIP: quentariso-online is not beside the game"; exit $BED_SKIP; }
bed_run_check online-games "$rendezvous" "$here/game_check.py" "$game" "${rooms[@]}"
