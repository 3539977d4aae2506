#!/usr/bin/env bash
# Opens the real game in a virtual X display, once on the bare server and
# once under a window manager, and checks that the picture always sits
# letterboxed in the window as it really is: at the first size, after a
# resize, fullscreen by F11, back by F11 and after another resize. Escape must
# end the game with code 0 within five seconds and leave the window in the
# settings file; the next runs start from there (--fullscreen, then the
# fullscreen state remembered).
# Usage: real_window.sh <path-to-quentariso>
set -u

game=${1:-}
if [[ -z "$game" || ! -x "$game" ]]; then
  echo "FAIL: no game executable given (usage: $0 <path-to-quentariso>)"
  exit 2
fi
for tool in Xvfb xdotool openbox import convert; do
  if ! command -v "$tool" >/dev/null; then
    echo "FAIL: $tool is not installed (bash tools/run.sh test installs it)"
    exit 2
  fi
done

work=$(mktemp -d)
xvfb_pid=""
wm_pid=""
game_pid=""
window=""
step="start"
screen_w=1024
screen_h=768

stop_game() {
  if [[ -n "$game_pid" ]] && kill -0 "$game_pid" 2>/dev/null; then
    kill -KILL "$game_pid" 2>/dev/null
    wait "$game_pid" 2>/dev/null
  fi
  game_pid=""
}

stop_display() {
  stop_game
  if [[ -n "$wm_pid" ]]; then
    kill "$wm_pid" 2>/dev/null
    wait "$wm_pid" 2>/dev/null
  fi
  if [[ -n "$xvfb_pid" ]]; then
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
  fi
  wm_pid=""
  xvfb_pid=""
}

cleanup() {
  stop_display
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL ($step): $*"
  if [[ -s "$work/game.log" ]]; then
    echo "--- game output ---"
    cat "$work/game.log"
  fi
  exit 1
}

# A fresh X server (Xvfb picks a free display and writes its number to fd 9),
# with openbox on it when $1 is "openbox".
start_display() {
  rm -f "$work/display" "$work/wm-ready"
  # -noreset: the server must not restart between two runs of the game,
  # when its last client has gone.
  Xvfb -displayfd 9 -screen 0 ${screen_w}x${screen_h}x24 -nolisten tcp -noreset \
    9>"$work/display" 2>"$work/xvfb.log" &
  xvfb_pid=$!
  for _ in $(seq 100); do
    [[ -s "$work/display" ]] && break
    sleep 0.1
  done
  [[ -s "$work/display" ]] || fail "Xvfb did not start ($(cat "$work/xvfb.log"))"
  export DISPLAY=":$(tr -d '[:space:]' <"$work/display")"
  if [[ "$1" == "openbox" ]]; then
    openbox --sm-disable --startup "touch $work/wm-ready" >"$work/wm.log" 2>&1 &
    wm_pid=$!
    for _ in $(seq 100); do
      [[ -e "$work/wm-ready" ]] && break
      sleep 0.1
    done
    [[ -e "$work/wm-ready" ]] || fail "openbox did not start ($(cat "$work/wm.log"))"
  fi
}

start_game() {
  "$game" "$@" >"$work/game.log" 2>&1 &
  game_pid=$!
  # SDL may replace its first window at once when the renderer wants another
  # kind, so the window counts once the same one is found twice in a row.
  window=""
  local found="" seen=""
  for _ in $(seq 100); do
    found=$(xdotool search --name '^QUENTARISO$' 2>/dev/null | tail -n 1)
    if [[ -n "$found" && "$found" == "$seen" ]]; then
      window=$found
      break
    fi
    seen=$found
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended before it opened a window"
    sleep 0.2
  done
  [[ -n "$window" ]] || fail "no window named QUENTARISO appeared within 20 s"
}

geometry() { xdotool getwindowgeometry "$window" 2>/dev/null | sed -n 's/.*Geometry: *//p'; }

# Waits up to five seconds for the window to be WxH.
wait_geometry() {
  local now=""
  for _ in $(seq 50); do
    now=$(geometry)
    [[ "$now" == "$1" ]] && return 0
    sleep 0.1
  done
  fail "window is ${now:-gone}, not $1"
}

# Where the 800 x 480 picture belongs in a w x h window: "w h x y".
expected_picture() {
  local w=$1 h=$2
  if ((w * 480 <= h * 800)); then
    local ph=$(((w * 480 + 400) / 800))
    echo "$w $ph 0 $(((h - ph) / 2))"
  else
    local pw=$(((h * 800 + 240) / 480))
    echo "$pw $h $(((w - pw) / 2)) 0"
  fi
}

near() { (($1 - $2 <= 1 && $2 - $1 <= 1)); }

# Screenshots the window until the picture (everything not pure black) is
# exactly where it belongs in a w x h window. The title's logos fade through
# black now and then, so a few tries are allowed.
check_picture() {
  local want got
  read -r -a want <<<"$(expected_picture "$1" "$2")"
  for _ in $(seq 40); do
    if import -window "$window" "$work/shot.png" 2>/dev/null; then
      # A black frame first, so that the trim always starts from black.
      read -r -a got <<<"$(convert "$work/shot.png" -bordercolor black -border 1 -trim \
        -format '%w %h %X %Y' info: 2>/dev/null | tr -d '+')"
      if [[ ${#got[@]} -eq 4 ]] && near "${got[0]}" "${want[0]}" && near "${got[1]}" "${want[1]}" &&
        near "$((got[2] - 1))" "${want[2]}" && near "$((got[3] - 1))" "${want[3]}"; then
        return 0
      fi
    fi
    sleep 0.15
  done
  fail "in a $1x$2 window the picture is ${got[0]:-?}x${got[1]:-?} at" \
    "$((${got[2]:-1} - 1)),$((${got[3]:-1} - 1)), not ${want[0]}x${want[1]} at ${want[2]},${want[3]}"
}

press() {
  xdotool windowfocus "$window" 2>/dev/null
  sleep 0.2
  xdotool keydown "$1"
  sleep 0.15
  xdotool keyup "$1"
}

resize() {
  xdotool windowsize "$window" "$1" "$2"
  wait_geometry "$1x$2"
  check_picture "$1" "$2"
}

fullscreen_by_f11() {
  press F11
  wait_geometry "${screen_w}x${screen_h}"
  check_picture "$screen_w" "$screen_h"
}

windowed_by_f11() {
  press F11
  wait_geometry "$1x$2"
  check_picture "$1" "$2"
}

quit_with_escape() {
  kill -0 "$game_pid" 2>/dev/null || fail "the game ended on its own before Escape"
  press Escape
  local code=""
  for _ in $(seq 50); do
    if ! kill -0 "$game_pid" 2>/dev/null; then
      wait "$game_pid"
      code=$?
      break
    fi
    sleep 0.1
  done
  [[ -n "$code" ]] || fail "the game was still running 5 s after Escape"
  game_pid=""
  [[ "$code" == "0" ]] || fail "the game exited with code $code after Escape, not 0"
}

# The value of `key` in the settings file.
setting() { sed -n "s/^$1 = //p" "$XDG_CONFIG_HOME/quentariso/settings" 2>/dev/null; }

expect_settings() {
  local w h f
  w=$(setting window_width)
  h=$(setting window_height)
  f=$(setting fullscreen)
  [[ "$w $h $f" == "$1 $2 $3" ]] ||
    fail "settings hold window ${w:-?} x ${h:-?}, fullscreen ${f:-?}; not $1 x $2, fullscreen $3"
}

export SDL_AUDIODRIVER=dummy
# A sanitised build must not fail on the leaks of the X and GL libraries.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

for manager in none openbox; do
  # Each pass remembers in a folder of its own, never the user's.
  export XDG_CONFIG_HOME="$work/config-$manager"
  start_display "$manager"

  step="$manager: first run"
  start_game
  caption=$(xdotool getwindowname "$window")
  [[ "$caption" == "QUENTARISO" ]] || fail "window caption is '$caption', not 'QUENTARISO'"
  wait_geometry 800x480
  check_picture 800 480
  resize 880 360
  fullscreen_by_f11
  windowed_by_f11 880 360
  fullscreen_by_f11
  windowed_by_f11 880 360
  resize 500 500
  quit_with_escape
  expect_settings 500 500 no

  step="$manager: --fullscreen"
  start_game --fullscreen
  wait_geometry "${screen_w}x${screen_h}"
  check_picture "$screen_w" "$screen_h"
  quit_with_escape
  expect_settings 500 500 yes

  step="$manager: fullscreen remembered"
  start_game
  wait_geometry "${screen_w}x${screen_h}"
  check_picture "$screen_w" "$screen_h"
  windowed_by_f11 500 500
  quit_with_escape
  expect_settings 500 500 no

  stop_display
done

echo "PASS: the picture stayed letterboxed in the window through resizes and F11," \
  "with and without a window manager, and the window was remembered"
exit 0
