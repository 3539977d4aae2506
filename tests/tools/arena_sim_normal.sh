#!/bin/bash
# Normal computers play as they always have: ten rounds of each battle with
# seed 3, as arena_sim played them before computers had strengths, and the
# same again with every slot named normal.
# usage: arena_sim_normal.sh ARENA_SIM EXPECTED
set -u
sim=$1
expected=$2
for strength in "" "--strength normal,normal,normal,normal"; do
  got=$(for mode in standard full event; do
    echo "# $mode"
    "$sim" --mode "$mode" --rounds 10 --seed 3 $strength | grep '^round '
  done)
  if ! diff <(echo "$got") "$expected"; then
    echo "arena_sim_normal: the rounds differ (${strength:-no --strength})"
    exit 1
  fi
done
echo "arena_sim_normal: every round as before"
