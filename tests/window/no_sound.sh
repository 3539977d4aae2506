#!/usr/bin/env bash
# Where no sound device opens, the game says so in one line on stderr and
# plays on in silence: no other line (the sound library's own search, say
# ALSA's, stays off the terminal), none repeated as the frames go by, and
# the game ends cleanly when told to. The drawing goes to SDL's dummy
# driver, so no display is needed.
# Usage: no_sound.sh <path-to-quentariso>
set -u

source "$(dirname "$0")/x_session.sh"
need_game "${1:-}"
export XDG_CONFIG_HOME="$work/config"

# Each case: a name, then the environment the game starts with. ALSA is
# pointed at a device that does not exist, so a machine with sound fails too.
cases=(
  "no such driver|SDL_AUDIODRIVER=nosuchdriver"
  "ALSA without its device|SDL_AUDIODRIVER=alsa AUDIODEV=nosuchdevice"
)
for c in "${cases[@]}"; do
  step=${c%%|*}
  read -r -a setting <<<"${c#*|}"
  env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=dummy "${setting[@]}" "$game" \
    >"$work/game.out" 2>"$work/game.err" &
  game_pid=$!
  sleep 2  # past the first logo's fade: the sounds are loaded and the frames run
  kill -0 "$game_pid" 2>/dev/null || fail "the game ended without a sound device"
  kill -TERM "$game_pid"
  expect_exit_0 SIGTERM 5
  [[ ! -s "$work/game.out" ]] || fail "the game wrote on stdout"
  only_no_sound_line
done

echo "PASS: without a sound device the game said so in one line, played on and ended cleanly"
exit 0
