#!/usr/bin/env bash
# Compares the game with the minimal present program in one virtual X
# display, on two counts:
#  1. start-up: the time from launch to the first presented frame, the median
#     of several interleaved runs of each (goal: the game within 1.05x the
#     minimal program);
#  2. memory: the resident set (VmRSS) after a stretch of running, the game
#     driven into a battle of four computer fighters with fast-forward held
#     (goal: the game within 12 MB of the minimal program).
# The script exits non-zero when either goal is missed.
# Both programs print the wall-clock time of their first present when
# QUENTARISO_REPORT_FIRST_FRAME is set; the launch time is taken just before.
# --shot FILE keeps a picture of the game's window at the end of its run, to
# see that it really is in a battle (needs ImageMagick's import); --smaps
# FILE keeps the game's memory map then (/proc/<pid>/smaps), to see where
# its memory goes. --same-renderer runs the minimal program with the
# renderer the game itself picks where OpenGL would be drawn on the
# processor (SDL's software renderer into the window's shared memory), so
# that the two differ only by what the game does beyond presenting.
# Usage: startup_compare.sh <quentariso> <minimal_present> [--quick] [--runs N] [--seconds S] [--shot FILE] [--smaps FILE] [--same-renderer]
set -u

usage="usage: startup_compare.sh <quentariso> <minimal_present> [--quick] [--runs N] [--seconds S] [--shot FILE] [--smaps FILE] [--same-renderer]"
game=${1:?$usage}
minimal=${2:?$usage}
shift 2
runs=11
seconds=60
shot=""
smaps=""
minimal_env=()
while (($#)); do
  case "$1" in
    --quick) seconds=10 ;;
    --runs) runs=${2:?$usage}; shift ;;
    --seconds) seconds=${2:?$usage}; shift ;;
    --shot) shot=${2:?$usage}; shift ;;
    --smaps) smaps=${2:?$usage}; shift ;;
    --same-renderer) minimal_env=(SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0) ;;
    *) echo "$usage"; exit 2 ;;
  esac
  shift
done
work=$(mktemp -d)
xvfb_pid=""
run_pid=""
cleanup() {
  [[ -n "$run_pid" ]] && kill -KILL "$run_pid" 2>/dev/null
  [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# shellcheck source=game_display.sh
source "$(dirname "$0")/game_display.sh"
start_display

stop_run() {
  if [[ -n "$run_pid" ]]; then
    kill -KILL "$run_pid" 2>/dev/null
    wait "$run_pid" 2>/dev/null
  fi
  run_pid=""
}

# Milliseconds (three decimals) from launch to the first present of one run.
startup_ms() {
  # env starts both programs, so each pays for the same extra exec.
  local log="$work/first.log" launched presented="" program=$1
  shift
  rm -rf "$XDG_CONFIG_HOME" "$log"
  launched=$(date +%s%N)
  QUENTARISO_REPORT_FIRST_FRAME=1 env "$@" "$program" 2>"$log" >/dev/null &
  run_pid=$!
  for _ in $(seq 300); do
    presented=$(sed -n 's/^first frame presented at \([0-9]*\) ns$/\1/p' "$log")
    [[ -n "$presented" ]] && break
    kill -0 "$run_pid" 2>/dev/null || break
    sleep 0.05
  done
  stop_run
  [[ -n "$presented" ]] || { echo "no first frame from $program" >&2; return 1; }
  awk -v a="$launched" -v b="$presented" 'BEGIN { printf "%.3f\n", (b - a) / 1e6 }'
}

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

echo "start-up to the first presented frame, $runs runs each:"
# The two programs take turns, so a busy machine weighs on both alike.
game_times="" minimal_times=""
for ((i = 0; i < runs; ++i)); do
  game_times+="$(startup_ms "$game")"$'\n' || exit 1
  minimal_times+="$(startup_ms "$minimal" "${minimal_env[@]}")"$'\n' || exit 1
done
game_times=${game_times%$'\n'} minimal_times=${minimal_times%$'\n'}
game_ms=$(median <<<"$game_times")
minimal_ms=$(median <<<"$minimal_times")
echo "  game:    median $game_ms ms (runs: $(tr '\n' ' ' <<<"$game_times"))"
echo "  minimal: median $minimal_ms ms (runs: $(tr '\n' ' ' <<<"$minimal_times"))"
failed=0
awk -v g="$game_ms" -v m="$minimal_ms" 'BEGIN {
  printf "  ratio game / minimal: %.2f (goal: at most 1.05)\n", g / m
  if (g / m > 1.05) { print "  goal missed"; exit 1 } }' || failed=1

vmrss_kb() { awk '/^VmRSS:/ { print $2 }' "/proc/$1/status"; }

echo "resident memory after $seconds s:"
rm -rf "$XDG_CONFIG_HOME"
"$game" >/dev/null 2>"$work/game.log" &
run_pid=$!
started=$SECONDS
drive_into_battle fast || exit 1
sleep $((seconds - (SECONDS - started) > 0 ? seconds - (SECONDS - started) : 0))
kill -0 "$run_pid" 2>/dev/null || { echo "the game ended early"; cat "$work/game.log"; exit 1; }
game_kb=$(vmrss_kb "$run_pid")
[[ -n "$smaps" ]] && cp "/proc/$run_pid/smaps" "$smaps"
if [[ -n "$shot" ]]; then
  import -window "$(find_window)" "$shot" 2>/dev/null || echo "no picture taken"
fi
xdotool keyup space
stop_run

env "${minimal_env[@]}" "$minimal" >/dev/null 2>&1 &
run_pid=$!
sleep "$seconds"
kill -0 "$run_pid" 2>/dev/null || { echo "the minimal program ended early"; exit 1; }
minimal_kb=$(vmrss_kb "$run_pid")
stop_run

awk -v g="$game_kb" -v m="$minimal_kb" 'BEGIN {
  printf "  game:    %.1f MB VmRSS\n  minimal: %.1f MB VmRSS\n", g / 1024, m / 1024
  printf "  difference: %.1f MB (goal: at most 12 MB)\n", (g - m) / 1024
  if (g - m > 12 * 1024) { print "  goal missed"; exit 1 } }' || failed=1
exit "$failed"
