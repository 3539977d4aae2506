#!/usr/bin/env bash
# Runs the game (idle on its opening and title screens) and the minimal
# present program side by side in one virtual X display and compares the
# processor time each uses over the same stretch.
# Usage: cpu_compare.sh <quentariso> <minimal_present> [seconds, default 10]
set -u

game=${1:?usage: cpu_compare.sh <quentariso> <minimal_present> [seconds]}
minimal=${2:?usage: cpu_compare.sh <quentariso> <minimal_present> [seconds]}
seconds=${3:-10}
warmup=2  # start-up (loading pictures, opening the font) is left out

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 9 -screen 0 1024x768x24 -nolisten tcp 9>"$work/display" 2>/dev/null &
pids+=($!)
for _ in $(seq 100); do
  [[ -s "$work/display" ]] && break
  sleep 0.1
done
[[ -s "$work/display" ]] || { echo "Xvfb did not start"; exit 1; }
export DISPLAY=":$(tr -d '[:space:]' <"$work/display")"
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

# utime + stime of a process, in clock ticks (fields 14 and 15 of its stat,
# counted after the command name, which may hold spaces).
cpu_ticks() {
  local rest
  rest=$(sed 's/^.*) //' "/proc/$1/stat") || return 1
  awk '{ print $12 + $13 }' <<<"$rest"
}

"$game" >/dev/null 2>&1 &
game_pid=$!
pids+=("$game_pid")
"$minimal" >/dev/null 2>&1 &
minimal_pid=$!
pids+=("$minimal_pid")

sleep "$warmup"
for pid in "$game_pid" "$minimal_pid"; do
  kill -0 "$pid" 2>/dev/null || { echo "process $pid ended early"; exit 1; }
done
game0=$(cpu_ticks "$game_pid") && minimal0=$(cpu_ticks "$minimal_pid") || exit 1
sleep "$seconds"
game1=$(cpu_ticks "$game_pid") && minimal1=$(cpu_ticks "$minimal_pid") || exit 1

hz=$(getconf CLK_TCK)
awk -v g=$((game1 - game0)) -v m=$((minimal1 - minimal0)) -v hz="$hz" -v s="$seconds" 'BEGIN {
  printf "over %s s: game %.2f s CPU (%.1f%% of a core), minimal %.2f s CPU (%.1f%% of a core)\n",
         s, g / hz, 100 * g / hz / s, m / hz, 100 * m / hz / s
  if (m > 0) printf "ratio game / minimal: %.2f (goal: at most 1.5)\n", g / m
  else print "ratio game / minimal: undefined (the minimal program used no measurable time)"
}'
