#!/usr/bin/env bash
# The keys page in the real window, as a player would use it: the options
# page's warning of two fighters on keyboard 1 first, then F2 on the
# options page, keyboard 1's bomb made B and keyboard 2's left made J, back
# with Backspace to the options page (it must not fall back to the mode
# page), and the game quit. The settings file must keep both keys; a second
# start with a broken key line says so in one line and plays on. With a
# folder as the second argument the page is saved there as keys-page.png,
# and the warning as options-warning.png.
# It takes half a minute, so the suite leaves it out:
#   bash tests/window/keys_page.sh build-test/quentariso docs
# Usage: keys_page.sh <path-to-quentariso> [folder for the picture]
set -u

source "$(dirname "$0")/x_session.sh"
need_game "${1:-}"
pictures=${2:-}
need_tools Xvfb xdotool openbox import convert
start_display
export XDG_CONFIG_HOME="$work/config"

step="the keys page"
start_game
into_options_page
sleep 1
press Down
for _ in $(seq 7); do press Left; done  # player 2: the computer to keyboard 1, as player 1
sleep 0.5
shot "$work/warning.png"
[[ -n "$pictures" ]] && cp "$work/warning.png" "$pictures/options-warning.png"
for _ in $(seq 7); do press Right; done
press Up
sleep 0.5
shot "$work/options.png"
# The warning is the only line in the yellow of warnings over the page.
yellow() { convert "$1" -crop 800x24+0+40 +repage -fuzz 12% -fill black +opaque 'rgb(255,200,64)' -format '%[fx:mean]' info:; }
# (A passing decoration may carry a little of that yellow.)
w=$(yellow "$work/warning.png") o=$(yellow "$work/options.png")
awk -v w="$w" -v o="$o" 'BEGIN { exit !(w > 0.01 && o < w / 4) }' ||
  fail "the options page does not warn of two fighters on one key set, or warns without them (yellow $w with, $o without)"
press F2
sleep 0.5
for _ in 1 2 3 4; do press Down; done  # keyboard 1's bomb
press z
press b
press Right  # keyboard 2's bomb
press Up
press Up     # its left
press z
press j
sleep 0.5
[[ -n "$pictures" ]] && shot "$pictures/keys-page.png"
shot "$work/keys.png"
[[ $(pixels_apart "$work/options.png" "$work/keys.png") -gt 20000 ]] || fail "F2 did not open the keys page"
press BackSpace
sleep 1
shot "$work/back.png"
# The rows' names and the pointer, left of the choices (which the keys page
# changed), are as they were; the mode page has its panels there.
rows() { convert "$1" -crop 240x240+0+100 +repage "$2"; }
rows "$work/options.png" "$work/rows-before.png"
rows "$work/back.png" "$work/rows-after.png"
apart=$(compare -metric AE -fuzz 10% "$work/rows-before.png" "$work/rows-after.png" null: 2>&1 | cut -d' ' -f1)
[[ ${apart%.*} -lt 4000 ]] ||
  fail "Backspace on the keys page did not come back to the options page ($apart pixels apart)"
quit_with_escape
[[ "$(setting keyset1)" == "up down left right b x" ]] || fail "the settings file says keyset1 = '$(setting keyset1)'"
[[ "$(setting keyset2)" == "w s j d c v" ]] || fail "the settings file says keyset2 = '$(setting keyset2)'"

step="a broken key line"
sed -i 's/^keyset2 = .*/keyset2 = w s j d c escape/' "$XDG_CONFIG_HOME/quentariso/settings"
start_game
sleep 2
quit_with_escape
grep -c "keyset2 'escape' is no key a set may use; using the default keys for it" "$work/game.err" | grep -qx 1 ||
  fail "stderr does not name the broken key line once: $(cat "$work/game.err")"
[[ "$(setting keyset2)" == "w s a d c v" ]] || fail "the refused set was kept as '$(setting keyset2)'"
[[ "$(setting keyset1)" == "up down left right b x" ]] || fail "keyset1 was lost: '$(setting keyset1)'"
echo "ok: the keys page changed two keys, went back to the options page, and the file kept them"
