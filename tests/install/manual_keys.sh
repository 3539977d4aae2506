#!/usr/bin/env bash
# The manual page's KEYS section names every key the game reads: each key
# of the platform's list (src/platform/platform.h, namespace Key), written
# the way the page writes it, and the keys read by their scan codes
# elsewhere: F3 (the network figures, src/net/net_game.cpp) and F11
# (fullscreen, src/platform/sdl/sdl_lifecycle.cpp). Its options are checked
# on the packaged page (debian_package.sh, against --help).
# Usage: manual_keys.sh <source folder>
set -u

source_dir=${1:-}
page="$source_dir/tools/package/quentariso.6"
keys_h="$source_dir/src/platform/platform.h"
[[ -f "$page" && -f "$keys_h" ]] || { echo "FAIL: usage: $0 <source folder>"; exit 2; }
command -v man >/dev/null || { echo "FAIL: man is not installed (bash tools/run.sh test installs it)"; exit 2; }

# The page as a reader sees it, its KEYS section alone.
section=$(LC_ALL=C.UTF-8 MANWIDTH=200 man -l "$page" 2>/dev/null | sed 's/\xe2\x80\x90/-/g' |
  awk '/^KEYS$/ { on = 1; next } /^[A-Z]/ { on = 0 } on')
[[ -n "$section" ]] || { echo "FAIL: the page has no KEYS section"; exit 1; }

# How the page writes a key of the platform's list.
written() {
  case $1 in
    Semicolon) echo ";" ;;
    Backslash) echo "\\" ;;
    Slash) echo "/" ;;
    Numpad*) echo "${1#Numpad}" ;;
    *) echo "$1" ;;
  esac
}

names=$(sed -n '/^namespace Key {/,/^}/p' "$keys_h" | grep -o '[A-Z][A-Za-z0-9]* = 0x' | cut -d' ' -f1)
[[ $(wc -w <<<"$names") -gt 20 ]] || { echo "FAIL: cannot read the key list in $keys_h"; exit 2; }
missing=()
for name in $names F3 F11; do
  word=$(written "$name")
  if [[ $word =~ ^[A-Za-z0-9]+$ ]]; then
    grep -qw -- "$word" <<<"$section" || missing+=("$name")
  else
    grep -qF -- "$word" <<<"$section" || missing+=("$name")
  fi
done
grep -q "numeric pad" <<<"$section" || missing+=("the numeric pad")
if [[ ${#missing[@]} -gt 0 ]]; then
  echo "FAIL: the manual page's KEYS section does not name: ${missing[*]}"
  exit 1
fi
echo "PASS: the manual page names all $(($(wc -w <<<"$names") + 2)) keys the game reads"
exit 0
