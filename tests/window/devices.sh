#!/usr/bin/env bash
# The real game when devices are missing or the window is taken from it:
# with no sound device at all a battle still plays and Escape ends the game
# with 0, stderr holding the one line that says so; closing the window in the middle of a fade
# ends it with 0 and writes the settings (the window's size); with the focus
# on another window the battle goes on.
# Usage: devices.sh <path-to-quentariso>
set -u

source "$(dirname "$0")/x_session.sh"
need_game "${1:-}"
need_tools Xvfb xdotool openbox import compare xmessage
other_pid=""
cleanup() {
  [[ -n "$other_pid" ]] && kill "$other_pid" 2>/dev/null
  end_session
}
trap cleanup EXIT

start_display

# A battle of computers is on when the picture keeps changing.
expect_battle_going_on() {
  shot "$work/a.png"
  sleep 1.5
  shot "$work/b.png"
  local moved
  moved=$(pixels_apart "$work/a.png" "$work/b.png")
  [[ "$moved" =~ ^[0-9]+$ && "$moved" -gt 100 ]] ||
    fail "the battle stood still ($moved pixels changed in 1.5 s) $1"
}

# The window made 640 x 400, so the settings written at the end can be told
# from any others, then Alt+F4 once the fade is under way.
close_in_a_fade() {
  xdotool windowsize "$window" 640 400
  sleep 0.4
  press "$1"
  sleep 0.3
  xdotool windowactivate --sync "$window" 2>/dev/null
  xdotool key alt+F4
  expect_exit_0 "the window was closed" 5
  [[ "$(setting window_width) $(setting window_height)" == "640 400" ]] ||
    fail "the settings hold window $(setting window_width) x $(setting window_height), not 640 x 400"
  [[ ! -s "$work/game.err" ]] || fail "the game complained on stderr"
}

step="no sound device"
export XDG_CONFIG_HOME="$work/config-silent"
# The session's dummy sound driver set aside for this run alone.
SDL_AUDIODRIVER=no-such-driver start_game
into_computer_battle
xdotool keydown space  # fast-forward: eight steps a frame
sleep 8
expect_battle_going_on "without a sound device"
xdotool keyup space
quit_with_escape
only_no_sound_line

step="closed while the first logo fades out"
export XDG_CONFIG_HOME="$work/config-logo"
start_game
sleep 1.5
close_in_a_fade z  # a press past the fade-in starts the fade-out at once

step="closed while the title fades into the menu"
export XDG_CONFIG_HOME="$work/config-title"
start_game
sleep 2
press z
sleep 2.5
press z
sleep 4
close_in_a_fade z

step="focus on another window"
export XDG_CONFIG_HOME="$work/config-focus"
start_game
into_computer_battle
xmessage -geometry +0+0 "elsewhere" &
other_pid=$!
sleep 1
other=$(xdotool search --name '^xmessage$' 2>/dev/null | tail -n 1)
[[ -n "$other" ]] || fail "the other window did not appear"
xdotool windowactivate --sync "$other" 2>/dev/null
[[ "$(xdotool getactivewindow)" != "$window" ]] || fail "the game's window kept the focus"
expect_battle_going_on "while another window had the focus"
kill "$other_pid" 2>/dev/null
wait "$other_pid" 2>/dev/null
other_pid=""
quit_with_escape

echo "PASS: no sound device, the window closed in two fades and the focus lost:" \
  "the game played on or ended with 0, its settings written"
exit 0
