# Shared by the real-window scripts of this folder: a fresh X server with
# openbox on it, the game started in its window, keys pressed into it, and
# the game's end awaited. Source it after setting `game` and `work`.

xvfb_pid=""
wm_pid=""
game_pid=""
window=""
step="start"

stop_game() {
  if [[ -n "$game_pid" ]] && kill -0 "$game_pid" 2>/dev/null; then
    kill -KILL "$game_pid" 2>/dev/null
    wait "$game_pid" 2>/dev/null
  fi
  game_pid=""
}

stop_display() {
  stop_game
  [[ -n "$wm_pid" ]] && kill "$wm_pid" 2>/dev/null && wait "$wm_pid" 2>/dev/null
  [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  wm_pid=""
  xvfb_pid=""
}

fail() {
  echo "FAIL ($step): $*"
  if [[ -s "$work/game.err" ]]; then
    echo "--- game's stderr ---"
    cat "$work/game.err"
  fi
  exit 1
}

# Xvfb picks a free display and writes its number to fd 9; openbox closes
# windows on Alt+F4 the way a desktop does.
start_display() {
  rm -f "$work/display" "$work/wm-ready"
  Xvfb -displayfd 9 -screen 0 1024x768x24 -nolisten tcp -noreset \
    9>"$work/display" 2>"$work/xvfb.log" &
  xvfb_pid=$!
  for _ in $(seq 100); do
    [[ -s "$work/display" ]] && break
    sleep 0.1
  done
  [[ -s "$work/display" ]] || fail "Xvfb did not start ($(cat "$work/xvfb.log"))"
  export DISPLAY=":$(tr -d '[:space:]' <"$work/display")"
  openbox --sm-disable --startup "touch $work/wm-ready" >"$work/wm.log" 2>&1 &
  wm_pid=$!
  for _ in $(seq 100); do
    [[ -e "$work/wm-ready" ]] && break
    sleep 0.1
  done
  [[ -e "$work/wm-ready" ]] || fail "openbox did not start ($(cat "$work/wm.log"))"
}

# Starts the game (stdout and stderr kept apart) and waits for its window.
start_game() {
  "$game" "$@" >"$work/game.out" 2>"$work/game.err" &
  game_pid=$!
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
  xdotool windowactivate --sync "$window" 2>/dev/null
}

# A short press of one key into the game's window.
press() {
  xdotool keydown "$1"
  sleep 0.12
  xdotool keyup "$1"
  sleep 0.08
}

# From the first logo to a standard battle of four computer fighters: both
# logos skipped, the title confirmed, the mode taken, player 1 turned from
# keyboard 1 to the computer, the other rows left, the match started.
# The waits leave room for a slow start; a press too early is lost.
into_computer_battle() {
  sleep 2.5
  press z
  sleep 3
  press z
  sleep 4.5
  press z
  sleep 5.5
  press x
  for _ in $(seq 7); do press Right; done
  for _ in $(seq 7); do press Down; done
  press z
  sleep 1.5
  in_battle || fail "the menu presses did not lead into a battle"
}

# The fraction (0 to 1) of the picture's pixels in the side panel (right of
# x = 544) that are not black: the panel's backdrop fills it in a battle,
# while the menu leaves it dark.
panel_ink() {
  shot "$work/panel.png"
  convert "$work/panel.png" -crop 240x440+552+20 +repage -threshold 4% -format '%[fx:mean]' info:
}

in_battle() {
  local ink
  ink=$(panel_ink)
  awk -v ink="$ink" 'BEGIN { exit !(ink > 0.5) }'
}

# Waits up to `2` seconds for the game to end and checks its exit code is 0.
expect_exit_0() {
  local code=""
  for _ in $(seq $(($2 * 10))); do
    if ! kill -0 "$game_pid" 2>/dev/null; then
      wait "$game_pid"
      code=$?
      break
    fi
    sleep 0.1
  done
  [[ -n "$code" ]] || fail "the game was still running $2 s after $1"
  game_pid=""
  [[ "$code" == "0" ]] || fail "the game exited with code $code after $1, not 0"
}

quit_with_escape() {
  kill -0 "$game_pid" 2>/dev/null || fail "the game ended on its own before Escape"
  xdotool windowactivate --sync "$window" 2>/dev/null
  press Escape
  expect_exit_0 Escape 5
}

# The number of pixels in which two pictures differ.
pixels_apart() { compare -metric AE "$1" "$2" null: 2>&1 | cut -d' ' -f1; }

shot() { import -window "$window" "$1" 2>/dev/null || fail "cannot take a picture of the window"; }
