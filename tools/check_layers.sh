#!/usr/bin/env bash
# Prints which folders of src/ each folder includes and fails when an
# include points up the house: a folder may include only itself and the
# floors listed before it in cmake/floors.txt, the list the build reads too.
set -euo pipefail
cd "$(dirname "$0")/../src"

mapfile -t layers < <(grep -E '^[a-z_]+$' ../cmake/floors.txt)

rank() {
  local i
  for i in "${!layers[@]}"; do
    [ "${layers[$i]}" = "$1" ] && { echo "$i"; return; }
  done
  echo -1
}

status=0
for dir in */; do
  dir=${dir%/}
  [ "$(rank "$dir")" -ge 0 ] || { echo "src/$dir is not in cmake/floors.txt"; status=1; }
done
for dir in "${layers[@]}"; do
  [ -d "$dir" ] || { echo "cmake/floors.txt names src/$dir, which is not there"; status=1; }
done

for i in "${!layers[@]}"; do
  dir=${layers[$i]}
  [ -d "$dir" ] || continue
  uses=$(grep -rhoE '^#include "[a-z_]+/' "$dir" | sed -E 's/#include "([a-z_]+)\//\1/' | sort -u |
    grep -vx "$dir" || true)
  printf '%-13s -> %s\n' "$dir" "$(echo $uses)"
  while IFS=: read -r file line text; do
    target=$(echo "$text" | sed -E 's/#include "([a-z_]+)\/.*/\1/')
    [ "$target" = "$dir" ] && continue
    if [ "$(rank "$target")" -lt 0 ] || [ "$(rank "$target")" -gt "$i" ]; then
      echo "  up the house: $dir/${file#"$dir"/}:$line includes $target/"
      status=1
    fi
  done < <(grep -rnE '^#include "[a-z_]+/' "$dir" | sed -E 's/^([^:]+):([0-9]+):/\1:\2:/')
done
[ $status -eq 0 ] && echo "every include points down"
exit $status
