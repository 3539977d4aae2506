#!/usr/bin/env bash
# Online play's libraries stay out of the game unless online play is chosen
# (and even then they live in the helper program, never in the game): a
# local game, a headless host on the network and a headless replay map
# none of libnice, OpenSSL's libssl and libcrypto, libhiredis, GIO or GnuTLS.
# The helper itself is looked at too, to show the check sees them.
# Usage: local_maps.sh GAME_FOLDER SOURCE_FOLDER
set -u
folder=$1
source=$2
game=$folder/quentariso
unwanted='lib(nice|ssl|crypto|hiredis|gio-2\.0|gnutls)\.so'
work=$(mktemp -d /tmp/quentariso_maps.XXXXXX)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill -9 "$pid" 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT
export XDG_CONFIG_HOME=$work/config SDL_AUDIODRIVER=dummy
status=0

# The libraries of the running process $1 that it must not have, one a line.
found_in() { grep -oE "[^/ ]*$unwanted[^/ ]*" "/proc/$1/maps" 2>/dev/null | sort -u; }

# look NAME COMMAND...: starts it, waits a second and a half, reads its maps.
look() {
  local name=$1
  shift
  "$@" >"$work/$name.out" 2>&1 &
  local pid=$!
  pids+=("$pid")
  sleep 1.5
  if ! kill -0 "$pid" 2>/dev/null; then
    echo "FAILED: $name ended early: $(tail -3 "$work/$name.out")"
    status=1
    return
  fi
  local found
  found=$(found_in "$pid")
  kill -TERM "$pid" 2>/dev/null
  if [ -n "$found" ]; then
    echo "FAILED: $name maps $(echo $found)"
    status=1
  else
    echo "$name: none of them mapped"
  fi
}

look "local game" env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=dummy "$game"
look "headless host" "$game" --headless --host 127.0.0.1:0

# A headless replay ends within a blink: the loader names every library it
# maps, those opened later included.
LD_DEBUG=files "$game" --headless --replay "$source/tests/replays/standard.replay" >"$work/replay.out" 2>"$work/replay.err"
found=$(grep -oE "file=[^ ]*$unwanted[^ ]*" "$work/replay.err" | sort -u)
if ! grep -q "the same match" "$work/replay.out"; then
  echo "FAILED: the headless replay did not play: $(tail -2 "$work/replay.out")"
  status=1
elif [ -n "$found" ]; then
  echo "FAILED: the headless replay maps $(echo $found)"
  status=1
else
  echo "headless replay: none of them mapped"
fi

# The helper holds them: the same look must see them there.
if [ -x "$folder/quentariso-online" ]; then
  LD_DEBUG=files "$folder/quentariso-online" host --game-port 9 --rendezvous https://127.0.0.1:1 \
    </dev/null >/dev/null 2>"$work/helper.err"
  if grep -qE "file=[^ ]*libnice" "$work/helper.err"; then
    echo "the helper: libnice mapped, as it should be"
  else
    echo "FAILED: the check does not see libnice even in the helper"
    status=1
  fi
fi
exit $status
