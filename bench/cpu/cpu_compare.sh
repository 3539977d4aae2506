#!/usr/bin/env bash
# Runs the game and the minimal present program side by side in one virtual
# X display and compares the processor time each uses over the same stretch,
# twice: the game idling on its title screen, then in a battle of four
# computer fighters. The game also counts the frames it presents meanwhile.
# Goals: the title at most the minimal program's CPU, a battle at most half
# of it, and the game at 60 frames a second in both; the script exits
# non-zero when one is missed.
# --cores N runs the display and both programs on the first N processors
# only (taskset), as on a small machine.
# Usage: cpu_compare.sh <quentariso> <minimal_present> [seconds, default 10] [--cores N] [--only title|battle]
set -u

usage="usage: cpu_compare.sh <quentariso> <minimal_present> [seconds] [--cores N] [--only title|battle]"
game=${1:?$usage}
minimal=${2:?$usage}
shift 2
seconds=10
cores=""
modes=(title battle)
while (($#)); do
  case "$1" in
    --cores) cores=${2:?$usage}; shift ;;
    --only) modes=("${2:?$usage}"); shift ;;
    [0-9]*) seconds=$1 ;;
    *) echo "$usage"; exit 2 ;;
  esac
  shift
done
warmup=2  # start-up (loading pictures, opening the font) is left out

work=$(mktemp -d)
pids=()
stop_all() {
  local pid
  for pid in "${pids[@]}"; do
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
  done
  pids=()
}
cleanup() {
  stop_all
  [[ -n "${xvfb_pid:-}" ]] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

pin=()
[[ -n "$cores" ]] && pin=(taskset -c "0-$((cores - 1))")
# shellcheck source=../startup/game_display.sh
source "$(dirname "$0")/../startup/game_display.sh"
start_display "${pin[@]}"

# utime + stime of a process, in clock ticks (fields 14 and 15 of its stat,
# counted after the command name, which may hold spaces).
cpu_ticks() {
  local rest
  rest=$(sed 's/^.*) //' "/proc/$1/stat") || return 1
  awk '{ print $12 + $13 }' <<<"$rest"
}

# The game's count of presented frames so far (it prints one a second).
frames_so_far() { sed -n 's/^frames presented: \([0-9]*\)$/\1/p' "$work/game.log" | tail -n 1; }

failed=0
# One stretch: $1 names it, $2 is the goal for the ratio game / minimal.
measure() {
  local mode=$1 goal=$2 game_pid minimal_pid g0 m0 g1 m1 f0 f1 t0 t1
  rm -rf "$XDG_CONFIG_HOME"
  QUENTARISO_REPORT_FRAMES=1 "${pin[@]}" "$game" >/dev/null 2>"$work/game.log" &
  game_pid=$!
  pids+=("$game_pid")
  "${pin[@]}" "$minimal" >/dev/null 2>&1 &
  minimal_pid=$!
  pids+=("$minimal_pid")
  if [[ "$mode" == battle ]]; then
    drive_into_battle || return 1
  else
    # Past the two logos; the title then waits for a key.
    local window
    window=$(find_window) || { echo "the game opened no window"; return 1; }
    xdotool windowfocus "$window" 2>/dev/null
    sleep 1.5
    press z 2.5
    press z 1
  fi
  sleep "$warmup"
  for pid in "$game_pid" "$minimal_pid"; do
    kill -0 "$pid" 2>/dev/null || { echo "process $pid ended early"; return 1; }
  done
  g0=$(cpu_ticks "$game_pid") && m0=$(cpu_ticks "$minimal_pid") || return 1
  f0=$(frames_so_far) t0=$(date +%s%N)
  sleep "$seconds"
  g1=$(cpu_ticks "$game_pid") && m1=$(cpu_ticks "$minimal_pid") || return 1
  f1=$(frames_so_far) t1=$(date +%s%N)
  stop_all
  awk -v mode="$mode" -v goal="$goal" -v g=$((g1 - g0)) -v m=$((m1 - m0)) -v hz="$(getconf CLK_TCK)" \
      -v s="$seconds" -v f=$((${f1:-0} - ${f0:-0})) -v t=$((t1 - t0)) 'BEGIN {
    fps = f / (t / 1e9)
    printf "%s, over %s s: game %.2f s CPU (%.1f%% of a core) at %.1f frames a second, minimal %.2f s CPU (%.1f%% of a core)\n",
           mode, s, g / hz, 100 * g / hz / s, fps, m / hz, 100 * m / hz / s
    if (m <= 0) { print "  ratio game / minimal: undefined (the minimal program used no measurable time)"; exit 1 }
    printf "  ratio game / minimal: %.2f (goal: at most %s)\n", g / m, goal
    # A frame or two may fall outside the counted second at either end.
    if (g / m > goal || fps < 58) { print "  goal missed"; exit 1 }
  }' || failed=1
}

for mode in "${modes[@]}"; do
  case "$mode" in
    title) measure title 1.0 || failed=1 ;;
    battle) measure battle 0.5 || failed=1 ;;
    *) echo "$usage"; exit 2 ;;
  esac
done
exit "$failed"
