#!/usr/bin/env bash
# Installs the built game into a fresh prefix and starts the installed copy in
# a virtual X display. Nothing of the game lies beside <prefix>/bin/quentariso,
# so its pictures, sounds, tunes and font must all come from
# <prefix>/share/quentariso. The window must open and show the first logo
# (not a blank picture), stderr must name no file that failed to load, and
# Escape must end the game with code 0. The installed desktop entry must pass
# desktop-file-validate and the icon must be a 64 x 64 PNG.
# Usage: installed_game.sh <build folder>
set -u

source "$(dirname "$0")/../window/x_session.sh"
build=${1:-}
[[ -n "$build" && -d "$build" ]] || cannot_test "no build folder given (usage: $0 <build folder>)"
need_tools Xvfb xdotool import convert identify desktop-file-validate
step="install"
more_logs=("$work/install.log")

# ---- the installed tree ----
prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 || fail "cmake --install failed"
game="$prefix/bin/quentariso"
share="$prefix/share/quentariso"
[[ -x "$game" ]] || fail "no executable at bin/quentariso"
for f in DATA/Title.png DATA/logo.png DATA/wav/title.wav BGM/030_Yaiba.mp3 game-font.ttf; do
  [[ -s "$share/$f" ]] || fail "share/quentariso/$f was not installed"
done
for dir in DATA DATA/wav BGM; do
  [[ ! -e "$prefix/bin/$dir" ]] || fail "bin/$dir exists: the data belongs in share/quentariso"
done
desktop="$prefix/share/applications/quentariso.desktop"
[[ -s "$desktop" ]] || fail "no share/applications/quentariso.desktop"
desktop-file-validate "$desktop" >"$work/validate.log" 2>&1 ||
  fail "desktop-file-validate: $(cat "$work/validate.log")"
[[ ! -s "$work/validate.log" ]] || fail "desktop-file-validate warns: $(cat "$work/validate.log")"
icon="$prefix/share/icons/hicolor/64x64/apps/quentariso.png"
[[ -s "$icon" ]] || fail "no share/icons/hicolor/64x64/apps/quentariso.png"
size=$(identify -format '%m %wx%h' "$icon" 2>/dev/null)
[[ "$size" == "PNG 64x64" ]] || fail "the icon is '$size', not a 64x64 PNG"

# ---- the installed game, started from elsewhere ----
step="installed game"
# The bare server, as a desktop without a window manager would have it.
start_display none
export XDG_CONFIG_HOME="$work/config"
mkdir -p "$work/elsewhere"
cd "$work/elsewhere" || fail "cannot enter $work/elsewhere"
start_game

# The first logo lies on a coloured backdrop from DATA/logo.png: without its
# pictures the game would show nothing but black.
logo_lit() {
  import -window "$window" "$work/shot.png" 2>/dev/null || return 1
  local lit
  lit=$(convert "$work/shot.png" -threshold 1% -format '%[fx:mean]' info: 2>/dev/null)
  [[ -n "$lit" ]] && awk -v m="$lit" 'BEGIN { exit !(m > 0.5) }'
}
retry 50 0.2 logo_lit || fail "the installed game's window stayed dark: its pictures were not found"

quit_with_escape
# The game names such files on stderr; stdout is searched too, so that a
# report sent the wrong way is caught all the same.
if grep -q "cannot load" "$work/game.err" "$work/game.out"; then
  fail "the installed game could not load some of its files"
fi

echo "PASS: the installed game found its data in share/quentariso, showed its logo and quit on Escape;" \
  "the desktop entry and the 64x64 icon are in place"
exit 0
