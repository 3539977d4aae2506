# A small internet in network namespaces, for online play's tests (sourced;
# run as root). Everything is named after $BED (a short prefix) and its
# addresses exist only inside these namespaces:
#   ${BED}pub   the public side: a bridge, 203.0.113.0/24 (TEST-NET-3)
#   ${BED}turn  coturn on 203.0.113.10:3478, relaying from 203.0.113.11
#   ${BED}rdv   quentariso-rendezvous on https://203.0.113.20:8443
#   homes A B (cone: nftables masquerade) and C D (symmetric: masquerade
#   fully-random): router ${BED}rX, WAN 203.0.113.1-4, LAN 192.168.77.1;
#   behind it one machine ${BED}hX, 192.168.77.10 in every home.
# Routers drop unsolicited input and forward from outside only what belongs
# to a connection made from inside, as home routers do.

BED_SKIP=77  # ctest's SKIP_RETURN_CODE for these tests
BED_SECRET=bed-turn-secret-$$
BED_HOMES="A B C D"

bed_kind() { case $1 in A|B) echo cone ;; *) echo symmetric ;; esac; }

# Exits with BED_SKIP, saying why, where namespaces cannot be made here.
bed_require() {
  local tool
  for tool in ip nft turnserver openssl python3; do
    command -v $tool >/dev/null 2>&1 || { echo "SKIP: $tool is not installed"; exit $BED_SKIP; }
  done
  [ "$(id -u)" -eq 0 ] || { echo "SKIP: network namespaces need root"; exit $BED_SKIP; }
  ip netns add ${BED}probe 2>/dev/null || { echo "SKIP: network namespaces cannot be made here"; exit $BED_SKIP; }
  ip netns del ${BED}probe
}

bed_ns() { ip netns add $1 && ip -n $1 link set lo up; }

# bed_attach NS IFNAME ADDRESS: a link from NS to the public bridge.
bed_attach() {
  ip link add $2 netns $1 type veth peer name p_$1 netns ${BED}pub
  ip -n ${BED}pub link set p_$1 master br0 up
  ip -n $1 addr add $3/24 dev $2
  ip -n $1 link set $2 up
}

bed_router_rules() {  # $1 router namespace, $2 masquerade statement
  ip netns exec $1 nft -f - <<NFT
table ip home {
  chain postrouting { type nat hook postrouting priority srcnat; policy accept;
    oifname "wan" ip saddr 192.168.77.0/24 $2
  }
  chain input { type filter hook input priority filter; policy drop;
    iifname "lo" accept
    iifname "lan" accept
    ct state established,related accept
  }
  chain forward { type filter hook forward priority filter; policy drop;
    iifname "lan" oifname "wan" accept
    ct state established,related accept
  }
}
NFT
}

bed_home() {  # $1 letter, $2 WAN address
  local r=${BED}r$1 h=${BED}h$1 nat=masquerade
  [ "$(bed_kind $1)" = symmetric ] && nat="masquerade fully-random"
  bed_ns $r && bed_ns $h
  bed_attach $r wan $2
  ip link add lan netns $r type veth peer name eth0 netns $h
  ip -n $r addr add 192.168.77.1/24 dev lan
  ip -n $r link set lan up
  ip -n $h addr add 192.168.77.10/24 dev eth0
  ip -n $h link set eth0 up
  ip -n $h route add default via 192.168.77.1
  ip netns exec $r sysctl -qw net.ipv4.ip_forward=1
  bed_router_rules $r "$nat"
}

bed_coturn_conf() {  # $1 state folder
  cat <<CONF
listening-ip=203.0.113.10
relay-ip=203.0.113.11
listening-port=3478
min-port=49152
max-port=49999
realm=bed.test
use-auth-secret
static-auth-secret=$BED_SECRET
fingerprint
no-tls
no-dtls
no-tcp-relay
no-cli
no-multicast-peers
no-loopback-peers
user-quota=4
total-quota=100
max-bps=64000
denied-peer-ip=10.0.0.0-10.255.255.255
denied-peer-ip=172.16.0.0-172.31.255.255
denied-peer-ip=192.168.0.0-192.168.255.255
denied-peer-ip=100.64.0.0-100.127.255.255
denied-peer-ip=169.254.0.0-169.254.255.255
userdb=$1/turndb
log-file=$1/turn.log
simple-log
verbose
pidfile=$1/turn.pid
CONF
}

# Counts what reaches and leaves coturn (the relay's traffic).
bed_counters() {
  ip netns exec ${BED}turn nft -f - <<NFT
table inet relay {
  counter into {}
  counter out {}
  chain input { type filter hook input priority filter; policy accept; meta l4proto udp counter name into; }
  chain output { type filter hook output priority filter; policy accept; meta l4proto udp counter name out; }
}
NFT
}

bed_wait_port() {  # $1 namespace, $2 "udp"|"tcp", $3 port
  local i
  for i in $(seq 50); do
    ip netns exec $1 ss -lnH --$2 "sport = :$3" | grep -q . && return 0
    sleep 0.1
  done
  return 1
}

# bed_up STATE RENDEZVOUS_PROGRAM: the namespaces, coturn and the rendezvous.
bed_up() {
  local state=$1 i=1 h
  bed_ns ${BED}pub
  ip -n ${BED}pub link add br0 type bridge
  ip -n ${BED}pub link set br0 up
  bed_ns ${BED}turn && bed_attach ${BED}turn wan 203.0.113.10
  ip -n ${BED}turn addr add 203.0.113.11/24 dev wan
  bed_ns ${BED}rdv && bed_attach ${BED}rdv wan 203.0.113.20
  for h in $BED_HOMES; do bed_home $h 203.0.113.$i; i=$((i + 1)); done
  bed_coturn_conf "$state" > "$state/turnserver.conf"
  bed_counters
  ip netns exec ${BED}turn turnserver -c "$state/turnserver.conf" > "$state/turn.out" 2>&1 &
  echo $! > "$state/turn.pid.own"
  openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=rendezvous.bed.test \
    -addext subjectAltName=IP:203.0.113.20 -keyout "$state/key.pem" -out "$state/cert.pem" 2>/dev/null
  echo "$BED_SECRET" > "$state/turn.secret"
  ip netns exec ${BED}rdv "$2" --listen 203.0.113.20:8443 --cert "$state/cert.pem" --key "$state/key.pem" \
    --turn turn:203.0.113.10:3478 --turn-secret-file "$state/turn.secret" > "$state/rdv.out" 2>&1 &
  echo $! > "$state/rdv.pid.own"
  bed_wait_port ${BED}turn udp 3478 || { echo "coturn did not start"; cat "$state/turn.out"; return 1; }
  bed_wait_port ${BED}rdv tcp 8443 || { echo "the rendezvous did not start"; cat "$state/rdv.out"; return 1; }
}

# Stops what bed_up started (a namespace lives on while a process is in it)
# and removes every namespace; safe to call twice and after a partial bed_up.
bed_down() {
  local state=$1 f n pid
  for f in "$state/rdv.pid.own" "$state/turn.pid.own"; do
    [ -f "$f" ] || continue
    pid=$(cat "$f")
    kill "$pid" 2>/dev/null
    for n in $(seq 20); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$pid" 2>/dev/null
    rm -f "$f"
  done
  for n in pub turn rdv rA rB rC rD hA hB hC hD; do
    for pid in $(ip netns pids ${BED}$n 2>/dev/null); do kill -9 "$pid" 2>/dev/null; done
    ip netns del ${BED}$n 2>/dev/null
  done
  return 0
}

# The suite's tests on the bed: builds it with `rendezvous` (a state folder
# made from `prefix`), runs one check program with its arguments, prints the
# servers' last lines when it fails, and removes everything however it ends
# (KEEP_BED_STATE=1 keeps the state folder).
bed_run_check() {  # $1 state prefix, $2 rendezvous program, $3 check program, then its arguments
  local prefix=$1 rendezvous=$2 check=$3
  shift 3
  BED_STATE=$(mktemp -d /tmp/$prefix.XXXXXX)
  trap 'bed_down "$BED_STATE"; if [ -n "${KEEP_BED_STATE:-}" ]; then echo "kept $BED_STATE"; else rm -rf "$BED_STATE"; fi' EXIT
  trap 'exit 1' INT TERM
  bed_up "$BED_STATE" "$rendezvous" || exit 1
  python3 "$check" "$BED" "$1" "$BED_STATE" "${@:2}"
  local status=$?
  if [ $status -ne 0 ]; then
    echo "--- coturn"; tail -20 "$BED_STATE/turn.log" 2>/dev/null
    echo "--- rendezvous"; tail -20 "$BED_STATE/rdv.out"
  fi
  exit $status
}
