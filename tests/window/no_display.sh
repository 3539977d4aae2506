#!/usr/bin/env bash
# Started where there is no display, the game must end at once with code 255
# and one line on stderr saying why, and remember nothing. The drivers that
# draw nowhere are for those who name them: with SDL_VIDEODRIVER=dummy the
# game runs until told to stop, then ends cleanly.
# Usage: no_display.sh <path-to-quentariso>
set -u

# No X server here: the session's helpers serve for the scratch folder, the
# failure report and the wait for the game's end.
source "$(dirname "$0")/x_session.sh"
need_game "${1:-}"
export XDG_CONFIG_HOME="$work/config"
settings="$XDG_CONFIG_HOME/quentariso/settings"

step="no display"
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 10 "$game" >"$work/game.out" 2>"$work/game.err"
code=$?
[[ $code -ne 124 ]] || fail "the game was still running 10 s after starting without a display"
[[ $code -eq 255 ]] || fail "the game ended with code $code, not 255"
[[ ! -s "$work/game.out" ]] || fail "the game wrote on stdout"
[[ $(wc -l <"$work/game.err") -eq 1 ]] || fail "stderr holds $(wc -l <"$work/game.err") lines, not one"
expected="quentariso: cannot start: no display to open a window on: neither DISPLAY nor WAYLAND_DISPLAY is set"
[[ "$(cat "$work/game.err")" == "$expected" ]] || fail "stderr is not: $expected"
[[ ! -e "$settings" ]] || fail "a game that could not start wrote the settings file"

# Named, the dummy driver runs the game; SIGTERM closes it like its window.
step="dummy driver"
env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=dummy "$game" >"$work/game.out" 2>"$work/game.err" &
game_pid=$!
sleep 1
kill -0 "$game_pid" 2>/dev/null || fail "with SDL_VIDEODRIVER=dummy the game did not keep running"
kill -TERM "$game_pid"
expect_exit_0 SIGTERM 5
grep -qx "fullscreen = no" "$settings" 2>/dev/null || fail "the game's end did not write $settings"

# A recording asked for where the game cannot start leaves a kept
# recording of the same name whole, and nothing beside it.
step="kept recording"
mkdir -p "$work/kept"
printf 'a kept recording\n' >"$work/kept/match.replay"
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$game" --record "$work/kept/match.replay" \
  >"$work/game.out" 2>"$work/game.err"
code=$?
[[ $code -eq 255 ]] || fail "the game ended with code $code, not 255"
[[ "$(cat "$work/kept/match.replay")" == "a kept recording" ]] || fail "the kept recording was changed"
[[ "$(ls "$work/kept")" == "match.replay" ]] || fail "files were left beside it: $(ls "$work/kept")"

# A closed terminal (SIGHUP) ends the game as a closed window does: the
# recording is closed whole and plays back the same match, and the settings
# are saved.
step="hang-up"
rm -f "$settings"
env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=dummy "$game" --record "$work/kept/match.replay" \
  >"$work/game.out" 2>"$work/game.err" &
game_pid=$!
sleep 2
kill -HUP "$game_pid"
expect_exit_0 SIGHUP 5
grep -qx "fullscreen = no" "$settings" 2>/dev/null || fail "the hang-up did not save $settings"
"$game" --headless --replay "$work/kept/match.replay" >"$work/replay.out" 2>"$work/replay.err" ||
  fail "the recording cut by the hang-up does not replay: $(cat "$work/replay.out" "$work/replay.err")"
grep -q "the same match" "$work/replay.out" || fail "the replay went otherwise: $(cat "$work/replay.out")"

echo "PASS: without a display the game ended at once with 255 and one line, leaving a kept recording whole; named, the dummy driver ran and a hang-up closed it cleanly"
exit 0
