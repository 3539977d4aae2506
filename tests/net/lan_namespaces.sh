#!/bin/bash
# The search for games on this network across real interfaces: network
# namespaces on a bridge of their own (root only; no NAT). Two hosts and a
# player on 10.151.0.0/24 find each other by broadcast; a machine on another
# network wired to the same bridge asks a host directly and is not answered.
# Every address exists only inside these namespaces.
#   bash tests/net/lan_namespaces.sh build/lan_probe
set -u
PROBE=$1
N=lan$$
SKIP=77
[ "$(id -u)" -eq 0 ] || { echo "SKIP: network namespaces need root"; exit $SKIP; }
command -v ip >/dev/null || { echo "SKIP: ip is not installed"; exit $SKIP; }
ip netns add ${N}br 2>/dev/null || { echo "SKIP: network namespaces cannot be made here"; exit $SKIP; }
cleanup() {
  kill $(jobs -p) 2>/dev/null; wait 2>/dev/null
  for ns in br a b c out; do ip netns del ${N}$ns 2>/dev/null; done
}
trap cleanup EXIT
ip -n ${N}br link add br0 type bridge && ip -n ${N}br link set br0 up
join() {  # namespace, address/prefix
  ip netns add ${N}$1 && ip -n ${N}$1 link set lo up
  ip link add eth0 netns ${N}$1 type veth peer name p$1 netns ${N}br
  ip -n ${N}br link set p$1 master br0 up
  ip -n ${N}$1 addr add $2 brd + dev eth0 && ip -n ${N}$1 link set eth0 up
}
join a 10.151.0.1/24 && join b 10.151.0.2/24 && join c 10.151.0.3/24 && join out 10.152.0.9/24 || exit 1
ip -n ${N}out route add 10.151.0.0/24 dev eth0
ip -n ${N}a route add 10.152.0.0/24 dev eth0  # a can answer it: only its own rule keeps it silent

ip netns exec ${N}a "$PROBE" answer 0.0.0.0 40151 7001 RIN 8 >/dev/null &
ip netns exec ${N}c "$PROBE" answer 0.0.0.0 40151 7003 MIO 8 >/dev/null &
sleep 0.5
found=$(ip netns exec ${N}b "$PROBE" search 40151 3 | sort)
want=$'10.151.0.1 7001 RIN\n10.151.0.3 7003 MIO'
fail=0
if [ "$found" != "$want" ]; then echo "FAIL: the player found:"; echo "$found"; fail=1; fi
outside=$(ip netns exec ${N}out "$PROBE" ask-at 10.151.0.1 40151 1)
if [ "$outside" != silent ]; then echo "FAIL: a host answered a machine outside its networks"; fail=1; fi
[ $fail -eq 0 ] && echo "the player found both hosts by broadcast; the outsider was not answered"
exit $fail
