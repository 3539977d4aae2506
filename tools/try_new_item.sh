#!/usr/bin/env bash
# Follows CONTRIBUTING.md's "Adding an item kind" for a made-up kind,
# ItemTrial (a panel that gives 500 hit points back), on a copy of this tree:
# builds the copy with the test build's options, runs every test, and says
# whether only the event battle's golden session and kept replay differ, as
# the recipe says. Then it records those two again as the recipe's last step
# says and plays them again. This tree is left as it is.
#
#   bash tools/try_new_item.sh [--keep] [--jobs N]
#
# It builds a whole tree and runs the whole suite: minutes, not a suite test.
set -euo pipefail

keep=0
jobs=6
while [ $# -gt 0 ]; do
  case "$1" in
    --keep) keep=1 ;;
    --jobs) jobs=$2; shift ;;
    *) echo "usage: $0 [--keep] [--jobs N]" >&2; exit 2 ;;
  esac
  shift
done

root=$(cd "$(dirname "$0")/.." && pwd)
copy=$(mktemp -d "${TMPDIR:-/tmp}/quentariso-new-item.XXXXXX")
if [ "$keep" -eq 0 ]; then trap 'rm -rf "$copy"' EXIT; fi
echo "copy of the tree: $copy"

# The tree as it stands, changes not yet committed included.
(cd "$root" && git ls-files -z --cached --others --exclude-standard |
  while IFS= read -r -d '' f; do [ -f "$f" ] && printf '%s\0' "$f"; done |
  xargs -0 cp --parents -t "$copy")
cd "$copy"
git -c init.defaultBranch=main init -q
git add -A
git -c user.name=try -c user.email=try@localhost commit -q -m "the tree as it was"

# Edits one file with a perl substitution and fails loudly when it finds no
# place for it (the recipe's anchors moved).
apply() {
  local file=$1 expr=$2
  perl -0pi -e "\$found = ($expr); END { exit(\$found ? 0 : 1) }" "$file" ||
    { echo "try_new_item: found no place for the edit in $file" >&2; exit 1; }
}

kinds=$(perl -ne 'print $1 if /^constexpr int ItemKinds = (\d+);/' src/core/names.h)
kind=$kinds
column=$((kind % 8)) row=$((kind / 8))
echo "the new kind: ItemTrial = $kind, icon cell ($column, $row)"

# 1. Its name, and ItemKinds one larger.
apply src/core/names.h "s/\n\};\nconstexpr int ItemKinds = $kinds;/\n  ItemTrial = $kind,\n};\nconstexpr int ItemKinds = $((kinds + 1));/"
# 2. Its row in the item table: a common kind of no gate, hidden nowhere, no loot.
apply src/core/item_table.h "s/(\n\};\n\/\/ clang-format on\nstatic_assert\(oneRowPerKind<std::size\(itemTable\))/\n  \/* Trial       *\/ {UseHeal,       500,         0, 0, 0, 0, {-1, -1}, NoLoot, ItemTrial,      $column, $row},\$1/"
# 3. Its use is an existing one (UseHeal): nothing to add.
# 4. Its icon.
apply tools/assetgen/icons.cpp "s/(\n\};\n\/\/ clang-format on\nstatic_assert\(oneRowPerKind<std::size\(iconRows\))/\n  \/* Trial      *\/ {pal::Green, [](Canvas& c) { heart(c, 16, 17); star(c, 16, 17, 5, pal::Yellow); }},\$1/"
# 5. Its words.
apply src/core/screen_words.h "s/(\n\};\nstatic_assert\(oneRowPerKind<std::size\(itemWords\))/\n    \"SOME HIT POINTS BACK\",    \/\/ Trial\$1/"
# 6. Its numbers in the item table test (no gate, so one more in each
#    total; hidden nowhere) and its case in the power-up test.
apply tests/items/item_table_test.cpp 's/(&ItemRow::(?:drop|rain)Gate, perKind\(\{[^}]*)\}/$1, 0}/g'
apply tests/items/item_table_test.cpp 's/(Hides\w+,\s*perKind\(\{[^}]*)\}/$1, -1}/g'
apply tests/items/item_table_test.cpp 's/^(\s+)(\d+)( \+ \d\.0 \/ \d \+ \d\.0 \/ \d\},)$/$1 . ($2 + 1) . $3/gme'
apply tests/items/power_ups_test.cpp 's/(\n\s+PowerUpCase\{"unknownKindOnlySounds")/\n        PowerUpCase{"trialGivesSomeBack", ItemTrial, {{&Player::hp, 5000, 5500}, {&Player::damageTaken, 2500, 2000}}},$1/'

echo
echo "files the recipe touched:"
git diff --stat | sed 's/^/  /'
touched=$(git diff --name-only | wc -l)

export CCACHE_BASEDIR="$copy"
launcher=()
if command -v ccache > /dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
echo
echo "building (log: $copy/build.log) ..."
if ! { cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUENTARISO_SANITIZE=ON \
         -DQUENTARISO_WERROR=ON -DQUENTARISO_BENCH=OFF "${launcher[@]}" &&
       nice cmake --build build-test -j "$jobs"; } > build.log 2>&1; then
  grep -m 20 -E 'error|static assertion|required from|with int' build.log || tail -20 build.log
  echo "try_new_item: the tree with the new kind does not build"
  exit 1
fi

export SDL_AUDIODRIVER=dummy
echo "running every test (log: $copy/tests.log) ..."
ctest --test-dir build-test -j "$jobs" --timeout 1500 > tests.log 2>&1 || true
grep -E 'tests passed|tests failed' tests.log | sed 's/^/  /'
failed=$(sed -n '/following tests FAILED/,/^Errors/ s/^[[:space:]]*[0-9]* - \([^ ]*\).*/\1/p' tests.log)
count=$(sed -n 's/.* \([0-9]*\) tests failed out of.*/\1/p' tests.log)
if [ -z "$count" ] || [ "$count" -ne "$(printf '%s' "$failed" | grep -c .)" ]; then
  echo "try_new_item: could not read which tests failed from tests.log"
  exit 1
fi

# What the recipe says will differ: the event battle's golden session and
# its kept replay (checked by the tests and by the game itself).
expected='^(Replay\.EventSessionMatchesTheRecording|Replays/RoundTrip\.KeptRecordingStillPlaysTheSameMatch/event|replay_event)$'
unexpected=$(printf '%s\n' "$failed" | grep -Ev "$expected" | grep -v '^$' || true)
echo "failed, as the recipe says (the event battle's draws changed):"
printf '%s\n' "$failed" | grep -E "$expected" | sed 's/^/  /' || echo "  none"
if [ -n "$unexpected" ]; then
  echo "failed, and the recipe does not say so:"
  printf '%s\n' "$unexpected" | sed 's/^/  /'
  echo "try_new_item: the recipe is not complete"
  exit 1
fi

echo
echo "step 7: the event battle's golden session and kept replay recorded again"
QUENTARISO_RECORD=1 ./build-test/quentariso_tests \
  --gtest_filter='Replay.EventSessionMatchesTheRecording:Replays/RoundTrip.PlaysBackAsRecorded/event' > record.log 2>&1 || true
git diff --stat -- tests/golden tests/replays | sed 's/^/  /'
others=$(git diff --name-only -- tests/golden tests/replays | grep -Ev '^tests/(golden/event_session\.txt|replays/event\.replay)$' || true)
if [ -n "$others" ]; then
  echo "try_new_item: recording changed more than the event battle's files: $others"
  exit 1
fi
nice cmake --build build-test -j "$jobs" > build-again.log 2>&1
if ! ctest --test-dir build-test -j "$jobs" -R 'Replay|replay_|RoundTrip|RolledBack|RulesCheck' > again.log 2>&1; then
  grep -E 'tests passed|Failed' again.log | sed 's/^/  /'
  echo "try_new_item: the recordings made again do not play back"
  exit 1
fi
grep -E 'tests passed' again.log | sed 's/^/  played again: /'

echo
echo "the recipe touched $touched files (and, recorded again, the event battle's golden session and kept replay):"
git diff --name-only -- . ':!tests/golden' ':!tests/replays' | sed 's/^/  /'
echo "try_new_item: every test passes but the two the recipe records again"
