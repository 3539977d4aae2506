#!/usr/bin/env bash
# The sound page in the real window, as a player would use it: F4 on the
# options page, the music turned down two steps and the effects one, the
# sound page's picture taken, back with Backspace, and the game quit. The
# settings file must keep both levels. With a folder as the second argument
# the page is saved there as sound-page.png.
# It takes a quarter of a minute, so the suite leaves it out:
#   bash tests/window/sound_page.sh build-test/quentariso docs
# Usage: sound_page.sh <path-to-quentariso> [folder for the picture]
set -u

source "$(dirname "$0")/x_session.sh"
need_game "${1:-}"
pictures=${2:-}
need_tools Xvfb xdotool openbox import convert
start_display
export XDG_CONFIG_HOME="$work/config"

step="the sound page"
start_game
into_options_page
sleep 1
shot "$work/options.png"
press F4
sleep 0.5
press Left
press Left   # music 80 %
press Down
press Left   # effects 90 %
sleep 0.5
shot "$work/sound.png"
[[ -n "$pictures" ]] && cp "$work/sound.png" "$pictures/sound-page.png"
[[ $(pixels_apart "$work/options.png" "$work/sound.png") -gt 20000 ]] || fail "F4 did not open the sound page"
press BackSpace
sleep 1
quit_with_escape
[[ "$(setting music_volume)" == "80" ]] || fail "the settings file says music_volume = '$(setting music_volume)'"
[[ "$(setting effects_volume)" == "90" ]] || fail "the settings file says effects_volume = '$(setting effects_volume)'"
echo "ok: the sound page turned the music and the effects down, and the file kept them"
