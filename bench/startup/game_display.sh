# Sourced by the comparison scripts: starts a virtual X display of their own
# (its server's pid in xvfb_pid), finds the game's window there and drives
# it with xdotool from its logos into a battle of four computer fighters.

for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed"; exit 2; }
done

# Starts Xvfb (behind the command words given, e.g. taskset's) and points
# DISPLAY at it; $work is the caller's scratch folder. Settings are read from
# and written to a fresh folder there, never the user's.
start_display() {
  "$@" Xvfb -displayfd 9 -screen 0 1024x768x24 -nolisten tcp -noreset 9>"$work/display" 2>/dev/null &
  xvfb_pid=$!
  for _ in $(seq 100); do
    [[ -s "$work/display" ]] && break
    sleep 0.1
  done
  [[ -s "$work/display" ]] || { echo "Xvfb did not start"; exit 1; }
  export DISPLAY=":$(tr -d '[:space:]' <"$work/display")"
  export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
  export XDG_CONFIG_HOME="$work/config"
}

# The game's window, once the same one is found twice in a row.
find_window() {
  local found="" seen=""
  for _ in $(seq 100); do
    found=$(xdotool search --name '^QUENTARISO$' 2>/dev/null | tail -n 1)
    [[ -n "$found" && "$found" == "$seen" ]] && { echo "$found"; return 0; }
    seen=$found
    sleep 0.2
  done
  return 1
}

press() {
  xdotool keydown "$1"
  sleep 0.15
  xdotool keyup "$1"
  sleep "${2:-0.3}"
}

# Each logo skipped with Z (a logo takes the key only after its fade-in),
# the title confirmed with Z, the mode page with X once the menu has faded
# in, the first fighter made a computer one with two Lefts, then down to the
# start row and Z. With "fast" Space is held from then on for fast-forward.
drive_into_battle() {
  local window i
  window=$(find_window) || { echo "the game opened no window" >&2; return 1; }
  xdotool windowfocus "$window" 2>/dev/null
  sleep 1.5
  press z 2.5
  press z 4
  press z 5
  press x 1
  press Left
  press Left
  for i in 1 2 3 4 5 6 7; do press Down 0.25; done
  press z 1
  [[ "${1:-}" == fast ]] && xdotool keydown space
  return 0
}
