#!/usr/bin/env bash
# A recording asked for on a full disk is refused before any window opens,
# with one line and exit code 2, and a kept recording at that path stays
# whole. Needs a small memory disk to fill: where one cannot be mounted (not
# the superuser, or a container that forbids it) the check is skipped.
# Usage: full_disk.sh <path-to-quentariso>
set -u
game=$1
disk=$(mktemp -d)
cleanup() { umount "$disk" 2>/dev/null; rmdir "$disk"; }
trap cleanup EXIT
if ! mount -t tmpfs -o size=64k tmpfs "$disk" 2>/dev/null; then
  echo "SKIP: no memory disk could be mounted here"
  exit 0
fi
printf 'a kept recording\n' >"$disk/match.replay"
dd if=/dev/zero of="$disk/fill" bs=4k 2>/dev/null
DISPLAY= WAYLAND_DISPLAY= "$game" --record "$disk/match.replay" >"$disk/../full_disk.out" 2>&1
code=$?
said=$(cat "$disk/../full_disk.out"); rm -f "$disk/../full_disk.out"
status=0
[ "$code" -eq 2 ] || { echo "FAIL: exit $code, not 2"; status=1; }
[ "$said" = "quentariso: cannot record to $disk/match.replay: No space left on device" ] ||
  { echo "FAIL: said: $said"; status=1; }
[ "$(cat "$disk/match.replay")" = "a kept recording" ] || { echo "FAIL: the kept recording changed"; status=1; }
[ "$(ls "$disk" | tr '\n' ' ')" = "fill match.replay " ] || { echo "FAIL: left beside it: $(ls "$disk")"; status=1; }
[ $status -eq 0 ] && echo "PASS: a full disk refuses the recording at once and keeps the old one"
exit $status
