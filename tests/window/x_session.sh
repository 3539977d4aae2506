# Shared by the scripts that run the real game: a fresh X server (bare, or
# with openbox on it), the game started in its window, keys pressed into it,
# and the game's end awaited. Sourcing it makes the scratch folder `work`
# (removed on exit by end_session, which a script's own trap should call) and
# keeps the game's sound and the sanitiser's leak report out of the way. Set
# `game` before start_game; a failing check calls fail.

xvfb_pid=""
wm_pid=""
game_pid=""
window=""
step=""
# The size of the virtual screen, so that fullscreen has a known size.
screen_w=1024
screen_h=768
# Logs that fail shows as well as the game's own output (an install's, say).
more_logs=()

work=$(mktemp -d)
trap end_session EXIT

export SDL_AUDIODRIVER=dummy
# A sanitised build must not fail on the leaks of the X and GL libraries.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

# What a script needs is checked before anything starts, so that a missing
# argument or tool reads as such (exit code 2) and not as a broken game.
cannot_test() {
  echo "FAIL: $*"
  exit 2
}

need_game() {
  game=$1
  [[ -n "$game" && -x "$game" ]] ||
    cannot_test "no game executable given (usage: $0 <path-to-quentariso>)"
}

need_tools() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null ||
      cannot_test "$tool is not installed (bash tools/run.sh test installs it)"
  done
}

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

end_session() {
  stop_display
  rm -rf "$work"
}

fail() {
  echo "FAIL${step:+ ($step)}: $*"
  local log
  for log in "${more_logs[@]}" "$work/game.out" "$work/game.err"; do
    [[ -s "$log" ]] || continue
    case $log in
      "$work/game.out") echo "--- game's stdout ---" ;;
      "$work/game.err") echo "--- game's stderr ---" ;;
      *) echo "--- $(basename "$log") ---" ;;
    esac
    cat "$log"
  done
  exit 1
}

# Runs `command...` up to `tries` times, `pause` seconds apart, until it
# succeeds; returns whether it did. Every wait for something to start, settle
# or end goes through here, so that each states its limit as tries and a pause.
retry() {
  local tries=$1 pause=$2 i
  shift 2
  for ((i = 0; i < tries; i++)); do
    "$@" && return 0
    sleep "$pause"
  done
  return 1
}

# A fresh X server, with openbox on it unless $1 is "none". Xvfb picks a free
# display and writes its number to fd 9; -noreset keeps the server up between
# two runs of the game, when its last client has gone. openbox closes windows
# on Alt+F4 the way a desktop does; the bare server shows how the game copes
# with no window manager at all.
start_display() {
  local manager=${1:-openbox}
  rm -f "$work/display" "$work/wm-ready"
  Xvfb -displayfd 9 -screen 0 "${screen_w}x${screen_h}x24" -nolisten tcp -noreset \
    9>"$work/display" 2>"$work/xvfb.log" &
  xvfb_pid=$!
  retry 100 0.1 test -s "$work/display" || fail "Xvfb did not start ($(cat "$work/xvfb.log"))"
  export DISPLAY=":$(tr -d '[:space:]' <"$work/display")"
  [[ "$manager" == "none" ]] && return 0
  openbox --sm-disable --startup "touch $work/wm-ready" >"$work/wm.log" 2>&1 &
  wm_pid=$!
  retry 100 0.1 test -e "$work/wm-ready" || fail "openbox did not start ($(cat "$work/wm.log"))"
}

# SDL may replace its first window at once when the renderer wants another
# kind, so the window counts once the same one is found twice in a row
# (`seen` is start_game's, kept from one try to the next).
window_settled() {
  local found
  found=$(xdotool search --name '^QUENTARISO$' 2>/dev/null | tail -n 1)
  if [[ -n "$found" && "$found" == "$seen" ]]; then
    window=$found
    return 0
  fi
  seen=$found
  kill -0 "$game_pid" 2>/dev/null || fail "the game ended before it opened a window"
  return 1
}

# Starts the game (stdout and stderr kept apart) and waits for its window.
start_game() {
  "$game" "$@" >"$work/game.out" 2>"$work/game.err" &
  game_pid=$!
  window=""
  local seen=""
  # A sanitised build on a busy machine can take a while to open its window.
  if ! retry 200 0.2 window_settled; then
    sed 's/^/    game: /' "$work/game.err" >&2
    fail "no window named QUENTARISO appeared within 40 s"
  fi
  focus_game
}

# Gives the game's window the keyboard: a window manager is asked to activate
# it, as a click would; on a bare server there is no one to ask, so the focus
# is set directly.
focus_game() {
  if [[ -n "$wm_pid" ]]; then
    xdotool windowactivate --sync "$window" 2>/dev/null
  else
    xdotool windowfocus "$window" 2>/dev/null
    sleep 0.2
  fi
}

# A short press of one key into the window that has the focus.
press() {
  xdotool keydown "$1"
  sleep 0.12
  xdotool keyup "$1"
  sleep 0.08
}

# From the first logo to the options page of the standard battle: both
# logos skipped, the title confirmed, the mode taken. The waits leave room
# for a slow start; a press too early is lost.
into_options_page() {
  sleep 2.5
  press z
  sleep 3
  press z
  sleep 4.5
  press z
  sleep 5.5
  press x
}

# From the first logo to a standard battle of four computer fighters: on
# the options page player 1 turned from keyboard 1 to the computer, the
# other rows left, the match started.
into_computer_battle() {
  into_options_page
  for _ in $(seq 7); do press Right; done
  for _ in $(seq 7); do press Down; done
  press z
  sleep 1.5
  in_battle || fail "the menu presses did not lead into a battle"
}

# How much of the side panel's place is lit: most of it in a battle; little
# on the options page, whose night-blue band lies there too, and the title.
panel_ink() {
  shot "$work/panel.png"
  convert "$work/panel.png" -crop 240x440+552+20 +repage -threshold 15% -format '%[fx:mean]' info:
}

in_battle() {
  local ink
  ink=$(panel_ink)
  awk -v ink="$ink" 'BEGIN { exit !(ink > 0.5) }'
}

game_ended() { ! kill -0 "$game_pid" 2>/dev/null; }

# Waits up to `2` seconds for the game to end after `1` (what ended it) and
# checks its exit code is 0.
expect_exit_0() {
  retry $(($2 * 10)) 0.1 game_ended || fail "the game was still running $2 s after $1"
  local code=0
  wait "$game_pid" || code=$?
  game_pid=""
  [[ "$code" == "0" ]] || fail "the game exited with code $code after $1, not 0"
}

quit_with_escape() {
  kill -0 "$game_pid" 2>/dev/null || fail "the game ended on its own before Escape"
  focus_game
  press Escape
  # In a battle the first Escape pauses and asks; a second one quits.
  sleep 0.3
  if kill -0 "$game_pid" 2>/dev/null; then press Escape; fi
  expect_exit_0 Escape 5
}

# Where no sound device opens, stderr holds one line that says so, and no other.
only_no_sound_line() {
  [[ $(wc -l <"$work/game.err") -eq 1 ]] || fail "stderr holds $(wc -l <"$work/game.err") lines, not one"
  grep -Eq '^quentariso: no sound device \(.+\): playing on without sound$' "$work/game.err" ||
    fail "stderr does not say there is no sound device"
}

# The value of `1` in the settings file the game wrote.
setting() { sed -n "s/^$1 = //p" "$XDG_CONFIG_HOME/quentariso/settings" 2>/dev/null; }

# The number of pixels in which two pictures differ.
pixels_apart() { compare -metric AE "$1" "$2" null: 2>&1 | cut -d' ' -f1; }

shot() { import -window "$window" "$1" 2>/dev/null || fail "cannot take a picture of the window"; }
