#!/usr/bin/env bash
# Opens the real game in a virtual X display, checks its window, presses
# Escape and expects a clean exit with code 0 within five seconds.
# Usage: real_window.sh <path-to-quentariso>
set -u

game=${1:-}
if [[ -z "$game" || ! -x "$game" ]]; then
  echo "FAIL: no game executable given (usage: $0 <path-to-quentariso>)"
  exit 2
fi
for tool in Xvfb xdotool; do
  if ! command -v "$tool" >/dev/null; then
    echo "FAIL: $tool is not installed"
    exit 2
  fi
done

work=$(mktemp -d)
xvfb_pid=""
game_pid=""

cleanup() {
  if [[ -n "$game_pid" ]] && kill -0 "$game_pid" 2>/dev/null; then
    kill -KILL "$game_pid" 2>/dev/null
  fi
  if [[ -n "$xvfb_pid" ]]; then
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
  fi
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*"
  if [[ -s "$work/game.log" ]]; then
    echo "--- game output ---"
    cat "$work/game.log"
  fi
  exit 1
}

# Xvfb picks a free display itself and writes its number to fd 9.
Xvfb -displayfd 9 -screen 0 1024x768x24 -nolisten tcp 9>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
  [[ -s "$work/display" ]] && break
  sleep 0.1
done
[[ -s "$work/display" ]] || fail "Xvfb did not start ($(cat "$work/xvfb.log"))"
export DISPLAY=":$(tr -d '[:space:]' <"$work/display")"
export SDL_AUDIODRIVER=dummy
# A sanitised build must not fail on the leaks of the X and GL libraries.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

"$game" >"$work/game.log" 2>&1 &
game_pid=$!

window=""
for _ in $(seq 100); do
  window=$(xdotool search --name '^QUENTARISO$' 2>/dev/null | head -n 1)
  [[ -n "$window" ]] && break
  kill -0 "$game_pid" 2>/dev/null || fail "the game ended before it opened a window"
  sleep 0.1
done
[[ -n "$window" ]] || fail "no window named QUENTARISO appeared within 10 s"

caption=$(xdotool getwindowname "$window")
[[ "$caption" == "QUENTARISO" ]] || fail "window caption is '$caption', not 'QUENTARISO'"
geometry=$(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: *//p')
[[ "$geometry" == "800x480" ]] || fail "window is $geometry, not 800x480"

# Let a few frames run, then make sure the game has not ended by itself.
sleep 1
kill -0 "$game_pid" 2>/dev/null || fail "the game ended on its own before Escape"

xdotool windowfocus "$window" 2>/dev/null
sleep 0.2
xdotool keydown Escape
sleep 0.3
xdotool keyup Escape

code=""
for _ in $(seq 50); do
  if ! kill -0 "$game_pid" 2>/dev/null; then
    wait "$game_pid"
    code=$?
    break
  fi
  sleep 0.1
done
if [[ -z "$code" ]]; then
  fail "the game was still running 5 s after Escape"
fi
game_pid=""
[[ "$code" == "0" ]] || fail "the game exited with code $code after Escape, not 0"

echo "PASS: window 'QUENTARISO' $geometry opened and Escape ended the game with code 0"
exit 0
