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

build=${1:-}
if [[ -z "$build" || ! -d "$build" ]]; then
  echo "FAIL: no build folder given (usage: $0 <build folder>)"
  exit 2
fi
for tool in Xvfb xdotool import convert identify desktop-file-validate; do
  if ! command -v "$tool" >/dev/null; then
    echo "FAIL: $tool is not installed (bash tools/run.sh test installs it)"
    exit 2
  fi
done

work=$(mktemp -d)
xvfb_pid=""
game_pid=""
cleanup() {
  if [[ -n "$game_pid" ]] && kill -0 "$game_pid" 2>/dev/null; then
    kill -KILL "$game_pid" 2>/dev/null
    wait "$game_pid" 2>/dev/null
  fi
  if [[ -n "$xvfb_pid" ]]; then
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
  fi
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*"
  for log in install game; do
    if [[ -s "$work/$log.log" ]]; then
      echo "--- $log output ---"
      cat "$work/$log.log"
    fi
  done
  exit 1
}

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
Xvfb -displayfd 9 -screen 0 1024x768x24 -nolisten tcp -noreset 9>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
  [[ -s "$work/display" ]] && break
  sleep 0.1
done
[[ -s "$work/display" ]] || fail "Xvfb did not start ($(cat "$work/xvfb.log"))"
export DISPLAY=":$(tr -d '[:space:]' <"$work/display")"
export SDL_AUDIODRIVER=dummy
export XDG_CONFIG_HOME="$work/config"
# A sanitised build must not fail on the leaks of the X and GL libraries.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

mkdir -p "$work/elsewhere"
(cd "$work/elsewhere" && exec "$game") >"$work/game.log" 2>&1 &
game_pid=$!
window="" seen=""
for _ in $(seq 100); do
  found=$(xdotool search --name '^QUENTARISO$' 2>/dev/null | tail -n 1)
  if [[ -n "$found" && "$found" == "$seen" ]]; then
    window=$found
    break
  fi
  seen=$found
  kill -0 "$game_pid" 2>/dev/null || fail "the installed game ended before it opened a window"
  sleep 0.2
done
[[ -n "$window" ]] || fail "no window named QUENTARISO appeared within 20 s"

# The first logo lies on a coloured backdrop from DATA/logo.png: without its
# pictures the game would show nothing but black.
shown=""
for _ in $(seq 50); do
  if import -window "$window" "$work/shot.png" 2>/dev/null; then
    lit=$(convert "$work/shot.png" -threshold 1% -format '%[fx:mean]' info: 2>/dev/null)
    if [[ -n "$lit" ]] && awk -v m="$lit" 'BEGIN { exit !(m > 0.5) }'; then
      shown=yes
      break
    fi
  fi
  sleep 0.2
done
[[ -n "$shown" ]] || fail "the installed game's window stayed dark: its pictures were not found"

xdotool windowfocus "$window" 2>/dev/null
sleep 0.2
xdotool keydown Escape
sleep 0.15
xdotool keyup Escape
code=""
for _ in $(seq 50); do
  if ! kill -0 "$game_pid" 2>/dev/null; then
    wait "$game_pid"
    code=$?
    break
  fi
  sleep 0.1
done
[[ -n "$code" ]] || fail "the installed game was still running 5 s after Escape"
game_pid=""
[[ "$code" == "0" ]] || fail "the installed game exited with code $code after Escape, not 0"
if grep -q "cannot load" "$work/game.log"; then
  fail "the installed game could not load some of its files"
fi

echo "PASS: the installed game found its data in share/quentariso, showed its logo and quit on Escape;" \
  "the desktop entry and the 64x64 icon are in place"
exit 0
