#!/usr/bin/env bash
# Packs the built game with CPack into a .deb and checks the package without
# installing it: its name, its control fields (Depends read from the linked
# libraries must name SDL 2), the files it holds and nothing outside /usr,
# the manual page (no warnings, every option of --help in it), the AppStream
# metadata, the versions in its notes, and lintian's verdict where lintian is
# installed. The package is then unpacked into a scratch root and the game
# started from there: its data found in ../share, a kept replay played
# headless as the same match, and nothing written inside the package's tree.
# Usage: debian_package.sh <build folder> <source folder>
set -u

build=${1:-}
source_dir=${2:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
step=""

cannot_test() {
  echo "FAIL: $*"
  exit 2
}

fail() {
  echo "FAIL${step:+ ($step)}: $*"
  local log
  for log in "$work"/*.log; do
    [[ -s "$log" ]] && { echo "--- $(basename "$log") ---"; cat "$log"; }
  done
  exit 1
}

[[ -n "$build" && -f "$build/CPackConfig.cmake" ]] ||
  cannot_test "no configured build folder given (usage: $0 <build folder> <source folder>)"
[[ -n "$source_dir" && -d "$source_dir/tests/replays" ]] || cannot_test "no source folder given"
build=$(realpath "$build")
source_dir=$(realpath "$source_dir")
for tool in cpack dpkg-deb dpkg-shlibdeps man readelf; do
  command -v "$tool" >/dev/null || cannot_test "$tool is not installed (bash tools/run.sh test installs it)"
done
version=$("$build/quentariso" --version | sed -n 's/^quentariso //p')
[[ -n "$version" ]] || cannot_test "the built game does not tell its version"

# ---- the package ----
step="cpack"
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
  fail "cpack -G DEB failed"
deb="$work/out/quentariso_${version}_$(dpkg --print-architecture).deb"
[[ -s "$deb" ]] || fail "no $(basename "$deb"); cpack wrote: $(cd "$work/out" && ls ./*.deb 2>/dev/null)"

step="control"
field() { dpkg-deb --field "$deb" "$1"; }
[[ "$(field Package)" == "quentariso" ]] || fail "Package is '$(field Package)'"
[[ "$(field Version)" == "$version" ]] || fail "Version is '$(field Version)', the game says $version"
[[ "$(field Section)" == "games" ]] || fail "Section is '$(field Section)', not games"
[[ "$(field Maintainer)" == *"<"*"@"*">" ]] || fail "Maintainer '$(field Maintainer)' has no address"
depends=$(field Depends)
depended=$(sed 's/[,|]/\n/g' <<<"$depends" | sed 's/^ *//; s/[ (].*//')
# One entry per library the game opens at start, each as the package that
# ships it, and the font its link points to.
for needed in libsdl2-2.0-0 libsdl2-ttf-2.0-0 libpng16-16 libmpg123-0 libx11-6 \
  libenet7 libstdc++6 libc6 fonts-dejavu-core; do
  grep -qxF "$needed" <<<"$depended" || fail "Depends does not name $needed: $depends"
done
# The game mixes and plays its music itself: the mixer library, and all it
# would load at start, stay out.
! grep -qxF libsdl2-mixer-2.0-0 <<<"$depended" || fail "Depends names the mixer library: $depends"
dpkg-deb --info "$deb" >"$work/info.txt" || fail "dpkg-deb --info cannot read the package"
# The long description: a summary line, then lines that start with a space.
long=$(dpkg-deb --field "$deb" Description | tail -n +2 | grep -c '^ [^ ]')
((long >= 2)) || fail "the description has no body under its summary"

step="contents"
dpkg-deb --contents "$deb" >"$work/contents.txt" || fail "dpkg-deb --contents cannot read the package"
paths=$(awk '{ print $6 }' "$work/contents.txt")
owners=$(awk '{ print $2 }' "$work/contents.txt" | sort -u)
[[ "$owners" == "root/root" ]] || fail "files not owned by root: $owners"
for f in games/quentariso share/quentariso/DATA/Title.png share/quentariso/DATA/wav/title.wav \
  share/quentariso/BGM/030_Yaiba.mp3 share/quentariso/game-font.ttf \
  share/applications/quentariso.desktop share/icons/hicolor/64x64/apps/quentariso.png \
  share/metainfo/org.quentariso.quentariso.metainfo.xml share/man/man6/quentariso.6.gz \
  share/doc/quentariso/copyright share/doc/quentariso/changelog.gz; do
  grep -qxF "./usr/$f" <<<"$paths" || fail "the package holds no /usr/$f"
done
stray=$(grep -v -e '^\./$' -e '^\./usr/' <<<"$paths" | head -n 3)
[[ -z "$stray" ]] || fail "files outside /usr: $stray"
# The games section keeps its programs in /usr/games, whence ../share is the
# same data folder as from /usr/bin.
# The online helper lies beside the game, where the game looks for it first.
programs=$(grep -e '^\./usr/games/.' -e '^\./usr/bin/' <<<"$paths" | tr '\n' ' ')
[[ "$programs" == "./usr/games/quentariso ./usr/games/quentariso-online " ]] ||
  fail "the programs are not just usr/games/quentariso and its helper: $programs"
font_link=$(sed -n 's|.* \./usr/share/quentariso/game-font\.ttf -> ||p' "$work/contents.txt")
[[ "$font_link" == ../* ]] || fail "game-font.ttf is not a relative link: '$font_link'"

# ---- unpacked: notes, manual page, metadata, the game itself ----
step="unpacked"
root="$work/root"
dpkg-deb -x "$deb" "$root" || fail "dpkg-deb -x failed"
game="$root/usr/games/quentariso"
[[ -x "$game" ]] || fail "the unpacked game is not executable"
! readelf --section-headers "$game" | grep -q -e '\.symtab' -e '\.comment' ||
  fail "the packaged game keeps its symbol table or .comment section"
# The menu entry starts the game by its whole path: /usr/games is not on
# every session's PATH.
entry="$root/usr/share/applications/quentariso.desktop"
exec_line=$(sed -n 's/^Exec=//p' "$entry")
[[ "$exec_line" == "/usr/games/quentariso" ]] || fail "the menu entry runs '$exec_line', not /usr/games/quentariso"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$entry" >"$work/desktop.log" 2>&1 && [[ ! -s "$work/desktop.log" ]] ||
    fail "desktop-file-validate finds fault with the packaged menu entry"
fi

# The version in the changelog's first entry and in the newest AppStream
# release are the package's, so a new version brings its notes along.
noted=$(zcat "$root/usr/share/doc/quentariso/changelog.gz" | sed -n '1s/^quentariso (\([^)]*\)).*/\1/p')
[[ "$noted" == "$version" ]] || fail "the changelog's first entry is version '$noted', not $version"
metainfo="$root/usr/share/metainfo/org.quentariso.quentariso.metainfo.xml"
released=$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$metainfo" | head -n 1)
[[ "$released" == "$version" ]] || fail "the newest AppStream release is '$released', not $version"
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$metainfo" >"$work/appstream.log" 2>&1 || fail "appstreamcli validate"
fi

step="manual page"
page="$root/usr/share/man/man6/quentariso.6.gz"
LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" >/dev/null 2>"$work/man.log" ||
  fail "man cannot lay out the page"
[[ ! -s "$work/man.log" ]] || fail "man warns about the page"
LC_ALL=C.UTF-8 MANWIDTH=200 man -l "$page" 2>/dev/null | sed 's/\xe2\x80\x90/-/g' >"$work/page.txt"
for section in SYNOPSIS OPTIONS KEYS FILES REPLAYS; do
  grep -q "^$section" "$work/page.txt" || fail "the page has no $section section"
done
for option in $("$game" --help | grep -o -- '--[a-z][a-z-]*' | sort -u); do
  grep -qe "$option\b" "$work/page.txt" || fail "the page does not tell of $option, which --help names"
done
grep -q 'quentariso/settings' "$work/page.txt" || fail "the page does not name the settings file"

# The font link reaches the font where fonts-dejavu-core puts it.
dejavu=/usr/share/fonts/truetype/dejavu
mkdir -p "$root$dejavu" && cp "$dejavu"/*.ttf "$root$dejavu/" || cannot_test "fonts-dejavu-core is not installed"
cmp -s "$root/usr/share/quentariso/game-font.ttf" "$build/game-font.ttf" ||
  fail "game-font.ttf leads to '$font_link', not to the font the game was built with"

step="unpacked game"
find "$root" -printf '%p %s %T@ %m\n' | sort >"$work/before"
export XDG_CONFIG_HOME="$work/config" HOME="$work/home"
mkdir -p "$HOME" && cd "$HOME" || fail "cannot make a home"
"$game" --replay "$source_dir/tests/replays/standard.replay" --headless >"$work/game.log" 2>&1 ||
  fail "the unpacked game did not play the kept replay as recorded"
grep -q "the same match" "$work/game.log" || fail "the replay did not say it was the same match"
! grep -q "cannot load" "$work/game.log" || fail "the unpacked game could not load some of its files"
# Without a display the game opens nothing and says so, but starts as far.
env -u DISPLAY -u WAYLAND_DISPLAY "$game" >"$work/nodisplay.log" 2>&1
[[ $? == 255 ]] || fail "without a display the unpacked game did not end with code 255"
find "$root" -printf '%p %s %T@ %m\n' | sort >"$work/after"
diff "$work/before" "$work/after" >"$work/written.log" || fail "the game changed files inside the package's tree"
rm -f "$work"/{game,nodisplay,written}.log

# ---- lintian, where installed ----
if command -v lintian >/dev/null; then
  step="lintian"
  lintian --fail-on error --display-info "$deb" 2>&1 | grep -v 'with root privileges' >"$work/lintian.log"
  [[ ${PIPESTATUS[0]} == 0 ]] || fail "lintian finds errors"
  echo "lintian: $(grep -c . "$work/lintian.log") findings"
  cat "$work/lintian.log"
else
  echo "lintian is not installed: the package was not linted"
fi
echo "PASS: $(basename "$deb") ($(du -k "$deb" | cut -f1) KiB) holds the game, its data, menu entry, icon," \
  "metadata, manual page and notes, depends on $depends, and the unpacked game plays a replay"
exit 0
