#!/bin/bash
# The namespace internet left standing, to try quentariso-online by hand
# (as root):
#   tests/internet/by_hand.sh up BUILD_DIR    builds it, says what to run
#   tests/internet/by_hand.sh down            removes it all
# Its namespaces are named qoh*; its logs (coturn, the rendezvous) and the
# rendezvous's certificate are in /tmp/online-bed-by-hand.
set -u
here=$(cd "$(dirname "$0")" && pwd)
BED=qoh
state=/tmp/online-bed-by-hand
. "$here/bed.sh"
case "${1:-}" in
  up)
    build=$(realpath "${2:?the build folder}")
    bed_require
    mkdir -p "$state"
    bed_up "$state" "$build/quentariso-rendezvous" || { bed_down "$state"; exit 1; }
    cat <<TEXT
up: homes A B (cone), C D (symmetric); coturn 203.0.113.10, rendezvous https://203.0.113.20:8443
  ip netns exec ${BED}hA python3 $here/udp_echo.py echo 600          # a game on A; prints its port
  ip netns exec ${BED}hA $build/quentariso-online host --game-port PORT \\
      --rendezvous https://203.0.113.20:8443 --rendezvous-ca $state/cert.pem
  ip netns exec ${BED}hC $build/quentariso-online join CODE \\
      --rendezvous https://203.0.113.20:8443 --rendezvous-ca $state/cert.pem
  ip netns exec ${BED}hC python3 $here/udp_echo.py probe BRIDGE 120 60  # through C's bridge
  ip netns exec ${BED}turn nft list counters                          # the relay's traffic
  $0 down
TEXT
    ;;
  down)
    bed_down "$state"
    rm -rf "$state"
    echo "down"
    ;;
  *)
    echo "usage: $0 up BUILD_DIR | down" >&2
    exit 2
    ;;
esac
