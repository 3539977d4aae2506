#!/usr/bin/env bash
# The pictures of what tells a player where they are, taken in the real
# window as a player would: the options page with a row highlighted (its line
# at the bottom, the words on their band) and an event battle of keyboard 1
# against three computers a few seconds in (the marks under the fighters'
# feet, the side panel). It saves clarity-options.png and clarity-battle.png
# in the folder given; it takes half a minute, so the suite leaves it out:
#   bash tests/window/clarity_pictures.sh build-test/quentariso docs
# Usage: clarity_pictures.sh <path-to-quentariso> <folder for the pictures>
set -u

source "$(dirname "$0")/x_session.sh"
need_game "${1:-}"
pictures=${2:-}
[[ -n "$pictures" && -d "$pictures" ]] || cannot_test "no folder for the pictures given"
need_tools Xvfb xdotool openbox import convert
start_display
export XDG_CONFIG_HOME="$work/config"

step="the options page"
start_game
sleep 2.5
press z
sleep 3
press z
sleep 4.5
press z
sleep 5.5
press Left  # the event battle
press x
sleep 1
for _ in $(seq 4); do press Down; done  # the speed limit's row
sleep 1.5
shot "$pictures/clarity-options.png"

step="the event battle"
for _ in $(seq 3); do press Down; done  # START!
press z
sleep 2
in_battle || fail "START did not lead into a battle"
sleep 4
xdotool keydown Right
sleep 0.6
xdotool keyup Right
sleep 0.3
shot "$pictures/clarity-battle.png"
quit_with_escape
echo "ok: the options page and an event battle pictured in $pictures"
