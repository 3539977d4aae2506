#!/usr/bin/env bash
# The real game with damaged files beside it: for each case the game is
# copied into a folder of its own with some kinds of damage, started, driven
# into a battle of computer fighters that is fast-forwarded through a round
# or more, and ended with Escape. It must end with 0 and say, on stderr,
# exactly one line per damaged file: "quentariso: cannot load <path>: <why>".
# Usage: broken_assets.sh <folder of the built game>
set -u

source "$(dirname "$0")/x_session.sh"
built=${1:-}
[[ -n "$built" && -x "$built/quentariso" ]] ||
  cannot_test "no built game given (usage: $0 <folder holding quentariso, DATA and BGM>)"
need_tools Xvfb xdotool openbox import compare
start_display

# A fresh copy of the game in $work/game, where the damage is done.
fresh_game() {
  rm -rf "$work/game"
  mkdir -p "$work/game"
  cp -r "$built/quentariso" "$built/DATA" "$built/BGM" "$built/game-font.ttf" "$work/game/"
  game="$work/game/quentariso"
}

cut_in_half() { truncate -s $(($(stat -c %s "$1") / 2 + 1)) "$1"; }
fill_with_noise() { head -c "$(stat -c %s "$1")" /dev/urandom >"$1.noise" && mv "$1.noise" "$1"; }
empty() { : >"$1"; }
take_away() { rm -f "$1"; }

# Plays a round with the damage done and checks the lines on stderr: one for
# each file named in $@ (paths inside the game's folder), and no other.
play_and_expect() {
  export XDG_CONFIG_HOME="$work/config-$RANDOM"
  start_game
  into_computer_battle
  sleep 5  # the round starts at its own pace and shows the skip line
  xdotool keydown space
  sleep 10
  xdotool keyup space
  quit_with_escape
  local lines
  lines=$(wc -l <"$work/game.err")
  [[ "$lines" == "$#" ]] || fail "$lines lines on stderr, not $#"
  for f in "$@"; do
    [[ "$(grep -c "^quentariso: cannot load $work/game/$f: ." "$work/game.err")" == 1 ]] ||
      fail "no single line names $f"
  done
  echo "ok: $step"
  sed 's/^/    /' "$work/game.err"
}

# The damage is done in two starts rather than one a file: each start costs
# a battle's worth of time, and every damaged file must still be named once.
step="stage tiles cut in half, the bomb's sound replaced by noise, the title sheet taken away, the logo sheet a pipe nobody writes to (refused at once, never waited on)"
fresh_game
cut_in_half "$work/game/DATA/stagepanel.png"
fill_with_noise "$work/game/DATA/wav/bomb.wav"
take_away "$work/game/DATA/Title.png"
rm -f "$work/game/DATA/logo.png"
mkfifo "$work/game/DATA/logo.png"
play_and_expect DATA/stagepanel.png DATA/wav/bomb.wav DATA/Title.png DATA/logo.png

step="every track empty (each tried again and again, each reported once), the font replaced by noise (named as the window opens; text falls back on the system's font)"
fresh_game
tracks=()
for f in "$work"/game/BGM/*.mp3; do
  empty "$f"
  tracks+=("BGM/$(basename "$f")")
done
fill_with_noise "$work/game/game-font.ttf"
play_and_expect "${tracks[@]}" game-font.ttf

echo "PASS: with a damaged picture, sound, track or font the game played a round," \
  "ended with 0 and named each damaged file once"
exit 0
