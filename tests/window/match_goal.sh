#!/usr/bin/env bash
# A match with a goal, played in the real window as a player would: two
# computer fighters (the first made hard on its row), the other two slots
# empty, 90-second rounds and FIRST TO 3 chosen on the goal row under START.
# The rounds are fast-forwarded with Space held until the results screen
# comes; then BACK TO MENU. The settings file must remember the goal and the
# strength. With a folder as the second argument the options page and the
# results screen are saved there as options-goal.png and results.png.
# It takes a minute or two, so the suite leaves it out:
#   bash tests/window/match_goal.sh build-test/quentariso docs
# Usage: match_goal.sh <path-to-quentariso> [folder for the pictures]
set -u

source "$(dirname "$0")/x_session.sh"
need_game "${1:-}"
pictures=${2:-}
need_tools Xvfb xdotool openbox import convert
start_display
export XDG_CONFIG_HOME="$work/config"

# The results screen's veil darkens the whole picture: the side panel, bright
# in play and in a round's result, falls to a fraction of its light.
results_shown() {
  shot "$work/now.png"
  local light
  light=$(convert "$work/now.png" -crop 240x440+552+20 +repage -colorspace Gray -format '%[fx:mean]' info:)
  awk -v light="$light" 'BEGIN { exit !(light < 0.12) }'
}

step="the options page"
start_game
into_options_page
sleep 1
for _ in $(seq 7); do press Right; done  # player 1: keyboard 1 to the computer
press z                                   # and from normal to hard
press Down
press Down
press Right  # player 3: nobody
press Down
press Right  # player 4: nobody
press Down
press Down
press Down
press Left
press Left
press Left  # 90 seconds
press Down
press Down
press Left
press Left
press Left  # the goal row: ENDLESS, 10, 5, 3
sleep 1
[[ -n "$pictures" ]] && shot "$pictures/options-goal.png"
press Up
press z
sleep 2
in_battle || fail "START did not lead into a battle"
[[ "$(setting match_goal)" == "3" ]] || fail "the settings file says match_goal = '$(setting match_goal)', not 3"
[[ "$(setting strength1)" == "hard" ]] || fail "the settings file says strength1 = '$(setting strength1)', not hard"

step="the rounds, fast-forwarded"
xdotool keydown space
retry 300 1 results_shown || {
  xdotool keyup space
  fail "no results screen within five minutes"
}
xdotool keyup space
sleep 1.5
[[ -n "$pictures" ]] && shot "$pictures/results.png"

step="back to the menu"
press Down
press z
sleep 3
in_battle && fail "BACK TO MENU left the battle on the screen"
quit_with_escape
echo "ok: a match to three wins ended in its results screen and went back to the menu"
