#!/usr/bin/env bash
# The README's install steps must work right after `bash tools/run.sh play`,
# which builds only some targets. So every file the install rules take from
# the build folder (the game, its pictures, sounds and tunes, its font, the
# packed manual page and changelog) must be made by the targets the play
# command builds: this walks the build's own graph (Ninja's) from those
# targets and names any such file they never reach.
# Usage: play_build.sh <build folder> <source folder>
set -u

build=${1:-}
source_dir=${2:-}
cannot_test() {
  echo "FAIL: $*"
  exit 2
}
[[ -n "$build" && -f "$build/cmake_install.cmake" ]] ||
  cannot_test "no configured build folder given (usage: $0 <build folder> <source folder>)"
[[ -f "$source_dir/tools/run.sh" ]] || cannot_test "no source folder with tools/run.sh given"
[[ -f "$build/build.ninja" ]] || cannot_test "$build was not made with the Ninja generator"
build=$(cd "$build" && pwd)

# The targets of the play command's build line.
read -r -a targets < <(sed -n '/^  play)/,/;;/p' "$source_dir/tools/run.sh" |
  sed -n 's/.*cmake --build .*--target \(.*\)$/\1/p')
[[ ${#targets[@]} -gt 0 ]] || cannot_test "no 'cmake --build ... --target' line in the play command"

# The files the default install takes from the build folder: the quoted
# paths of each file(INSTALL ...) statement outside any named component,
# relative to the build folder.
needed() {
  find "$build" -name cmake_install.cmake -print0 | xargs -0 awk -v root="$build/" '
    /^ *if\(CMAKE_INSTALL_COMPONENT STREQUAL / { plain = ($0 ~ /"Unspecified"/) }
    /file\(INSTALL/ { inside = plain }
    inside {
      line = $0
      while (match(line, /"[^"]*"/)) {
        path = substr(line, RSTART + 1, RLENGTH - 2)
        if (index(path, root) == 1) print substr(path, length(root) + 1)
        line = substr(line, RSTART + RLENGTH)
      }
      if ($0 ~ /\) *$/) inside = 0
    }' | sort -u
}

# Every node of the graph the targets lead to, one level of inputs at a time.
reached=$(mktemp)
trap 'rm -f "$reached" "$reached.next"' EXIT
printf '%s\n' "${targets[@]}" | sort -u >"$reached"
frontier=("${targets[@]}")
for ((level = 0; level < 100 && ${#frontier[@]} > 0; level++)); do
  ninja -C "$build" -t query "${frontier[@]}" 2>/dev/null | awk '
    /^  input:/ { on = 1; next }
    /^  outputs:/ { on = 0; next }
    on { sub(/^ +(\|\| |\| )?/, ""); print }' | sort -u | comm -23 - "$reached" >"$reached.next"
  mapfile -t frontier <"$reached.next"
  sort -u -o "$reached" "$reached" "$reached.next"
done

all_nodes=$(ninja -C "$build" -t targets all 2>/dev/null | sed 's/: [^:]*$//')
missing=()
count=0
while read -r path; do
  [[ -n "$path" ]] || continue
  if [[ -d "$build/$path" ]]; then
    files=$(grep "^$path/" <<<"$all_nodes")
    [[ -n "$files" ]] || missing+=("$path/ (no build step makes anything in it)")
  else
    files=$path
    grep -qxF "$path" <<<"$all_nodes" || missing+=("$path (no build step makes it)")
  fi
  while read -r f; do
    [[ -n "$f" ]] || continue
    count=$((count + 1))
    grep -qxF "$f" "$reached" || missing+=("$f")
  done <<<"$files"
done < <(needed)

[[ $count -gt 0 ]] || cannot_test "found nothing that the install takes from $build"
if [[ ${#missing[@]} -gt 0 ]]; then
  echo "FAIL: after the play command (--target ${targets[*]}), cmake --install would not find:"
  printf '  %s\n' "${missing[@]}"
  exit 1
fi
echo "PASS: the play command's targets (${targets[*]}) make all $count files the install takes from the build folder"
exit 0
