#!/usr/bin/env bash
# The game refuses a replay that is cut short, edited or not a replay at all:
# exit code 2 and one line on stderr, before any window opens.
set -u
game=$1 good=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
head -c 300 "$good" >"$dir/cut.replay"
sed '6s/^[0-9]*/7/' "$good" >"$dir/edited.replay"
sed '1s/replay 1/replay 9/' "$good" >"$dir/later.replay"
printf 'GIF89a' >"$dir/picture.replay"
status=0
for f in cut edited later picture missing; do
  DISPLAY= WAYLAND_DISPLAY= "$game" --replay "$dir/$f.replay" >"$dir/out" 2>"$dir/err"
  code=$?
  lines=$(wc -l <"$dir/err")
  if [ "$code" -ne 2 ] || [ "$lines" -ne 1 ] || ! grep -q "^quentariso: cannot replay $dir/$f.replay: " "$dir/err"; then
    echo "FAIL $f: exit $code, stderr:"; cat "$dir/err"; status=1
  else
    echo "ok $f: $(cat "$dir/err")"
  fi
done
# A recording that cannot be written is refused before the window (or the
# missing display) is even asked for.
DISPLAY= WAYLAND_DISPLAY= "$game" --record "$dir/no/such/folder.replay" >"$dir/out" 2>"$dir/err"
code=$?
if [ "$code" -ne 2 ] || [ "$(wc -l <"$dir/err")" -ne 1 ] || ! grep -q "^quentariso: cannot record to " "$dir/err"; then
  echo "FAIL record: exit $code, stderr:"; cat "$dir/err"; status=1
else
  echo "ok record: $(cat "$dir/err")"
fi
exit $status
