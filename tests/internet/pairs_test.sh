#!/bin/bash
# The suite's test of online play across home routers (run as root):
#   pairs_test.sh ONLINE RENDEZVOUS [ROOM...]   (ROOM: see pair_check.py)
# builds the namespace internet (bed.sh), links each pair of homes with
# quentariso-online through the real rendezvous and coturn, and checks each
# link's path and traffic. The default pairs are one of each kind: cone-cone
# (direct), cone-symmetric and symmetric-symmetric (relayed), then a room of
# four (host in A; B direct, C and D relayed; each guest its own bridge on
# the host), and a symmetric pair whose routers cannot reach the relay (the
# guest must give up with link-failed). The whole matrix, both ways round:
#   pairs_test.sh ONLINE RENDEZVOUS A-B B-A A-C C-A B-D D-B C-D D-C A-BCD C-ABD C-D! A-C!
# Everything is removed afterwards, also on failure (KEEP_BED_STATE=1 keeps
# the logs of coturn and the rendezvous). Exits 77 (skipped)
# where network namespaces cannot be made.
set -u
here=$(cd "$(dirname "$0")" && pwd)
online=$(realpath "$1")
rendezvous=$(realpath "$2")
shift 2
pairs=("$@")
[ ${#pairs[@]} -gt 0 ] || pairs=(A-B A-C C-D A-BCD C-D!)
BED=qo$(printf %04x $(( $$ % 65536 )))
. "$here/bed.sh"
bed_require
bed_run_check online-bed "$rendezvous" "$here/pair_check.py" "$online" "${pairs[@]}"
