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

source "$(dirname "$0")/x_session.sh"
need_game "${1:-}"
need_tools Xvfb xdotool openbox import convert

geometry() { xdotool getwindowgeometry "$window" 2>/dev/null | sed -n 's/.*Geometry: *//p'; }

# Waits up to five seconds for the window to be WxH.
wait_geometry() {
  local now=""
  retry 50 0.1 geometry_is "$1" || fail "window is ${now:-gone}, not $1"
}

# Sets `now` (wait_geometry's) for the failure message.
geometry_is() {
  now=$(geometry)
  [[ "$now" == "$1" ]]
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
  local want got=()
  read -r -a want <<<"$(expected_picture "$1" "$2")"
  retry 40 0.15 picture_in_place && return 0
  fail "in a $1x$2 window the picture is ${got[0]:-?}x${got[1]:-?} at" \
    "$((${got[2]:-1} - 1)),$((${got[3]:-1} - 1)), not ${want[0]}x${want[1]} at ${want[2]},${want[3]}"
}

# One try of check_picture: sets its `got` from a screenshot and compares it
# with its `want`.
picture_in_place() {
  import -window "$window" "$work/shot.png" 2>/dev/null || return 1
  # A black frame first, so that the trim always starts from black.
  read -r -a got <<<"$(convert "$work/shot.png" -bordercolor black -border 1 -trim \
    -format '%w %h %X %Y' info: 2>/dev/null | tr -d '+')"
  [[ ${#got[@]} -eq 4 ]] && near "${got[0]}" "${want[0]}" && near "${got[1]}" "${want[1]}" &&
    near "$((got[2] - 1))" "${want[2]}" && near "$((got[3] - 1))" "${want[3]}"
}

resize() {
  xdotool windowsize "$window" "$1" "$2"
  wait_geometry "$1x$2"
  check_picture "$1" "$2"
}

fullscreen_by_f11() {
  focus_game
  press F11
  wait_geometry "${screen_w}x${screen_h}"
  check_picture "$screen_w" "$screen_h"
}

windowed_by_f11() {
  focus_game
  press F11
  wait_geometry "$1x$2"
  check_picture "$1" "$2"
}

expect_settings() {
  local w h f
  w=$(setting window_width)
  h=$(setting window_height)
  f=$(setting fullscreen)
  [[ "$w $h $f" == "$1 $2 $3" ]] ||
    fail "settings hold window ${w:-?} x ${h:-?}, fullscreen ${f:-?}; not $1 x $2, fullscreen $3"
}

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
