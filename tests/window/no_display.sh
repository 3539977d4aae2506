#!/usr/bin/env bash
# Started where there is no display, the game must end at once with code 255
# and one line on stderr saying why, and remember nothing. The drivers that
# draw nowhere are for those who name them: with SDL_VIDEODRIVER=dummy the
# game runs until told to stop, then ends cleanly.
# Usage: no_display.sh <path-to-quentariso>
set -u

game=${1:-}
if [[ -z "$game" || ! -x "$game" ]]; then
  echo "FAIL: no game executable given (usage: $0 <path-to-quentariso>)"
  exit 2
fi

work=$(mktemp -d)
game_pid=""
cleanup() {
  if [[ -n "$game_pid" ]] && kill -0 "$game_pid" 2>/dev/null; then
    kill -KILL "$game_pid" 2>/dev/null
  fi
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*"
  for f in out err; do
    [[ -s "$work/$f" ]] && { echo "--- std$f ---"; cat "$work/$f"; }
  done
  exit 1
}

export XDG_CONFIG_HOME="$work/config"
export SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
settings="$XDG_CONFIG_HOME/quentariso/settings"

env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 10 "$game" >"$work/out" 2>"$work/err"
code=$?
[[ $code -ne 124 ]] || fail "the game was still running 10 s after starting without a display"
[[ $code -eq 255 ]] || fail "the game ended with code $code, not 255"
[[ ! -s "$work/out" ]] || fail "the game wrote on stdout"
[[ $(wc -l <"$work/err") -eq 1 ]] || fail "stderr holds $(wc -l <"$work/err") lines, not one"
expected="quentariso: cannot start: no display to open a window on: neither DISPLAY nor WAYLAND_DISPLAY is set"
[[ "$(cat "$work/err")" == "$expected" ]] || fail "stderr is not: $expected"
[[ ! -e "$settings" ]] || fail "a game that could not start wrote the settings file"

# Named, the dummy driver runs the game; SIGTERM closes it like its window.
env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=dummy "$game" >"$work/out" 2>"$work/err" &
game_pid=$!
sleep 1
kill -0 "$game_pid" 2>/dev/null || fail "with SDL_VIDEODRIVER=dummy the game did not keep running"
kill -TERM "$game_pid"
code=""
for _ in $(seq 50); do
  if ! kill -0 "$game_pid" 2>/dev/null; then
    wait "$game_pid"
    code=$?
    break
  fi
  sleep 0.1
done
[[ -n "$code" ]] || fail "the game was still running 5 s after SIGTERM"
game_pid=""
[[ $code -eq 0 ]] || fail "after SIGTERM the game ended with code $code, not 0"
grep -qx "fullscreen = no" "$settings" 2>/dev/null || fail "the game's end did not write $settings"

echo "PASS: without a display the game ended at once with 255 and one line; named, the dummy driver ran"
exit 0
