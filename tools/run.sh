#!/usr/bin/env bash
# One-stop set-up on Debian 12: installs what is missing, builds, then
#   bash tools/run.sh play   builds the game (Release) and all its install needs, then starts it
#   bash tools/run.sh test   builds with sanitizers and runs every test
#   bash tools/run.sh bench  builds (Release) and runs the benchmarks
#   bash tools/run.sh online-bed  builds (Release) and, as root, stands up a
#                            rendezvous, coturn and four homes in network
#                            namespaces to try online play on this machine
set -euo pipefail
cd "$(dirname "$0")/.."
what=${1:-play}

packages=(build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev libx11-dev libmp3lame-dev
  libpng-dev libmpg123-dev libenet-dev zlib1g-dev
  fonts-dejavu-core libgtest-dev libbenchmark-dev xvfb xauth xdotool openbox imagemagick
  desktop-file-utils x11-utils dpkg-dev appstream man-db
  libnice-dev libcpp-httplib-dev libhiredis-dev libssl-dev coturn redis-server nftables iproute2)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo=sudo
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
fi

jobs=$(nproc)
case "$what" in
  play)
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUENTARISO_TESTS=OFF -DQUENTARISO_BENCH=OFF
    cmake --build build -j "$jobs" --target installable arena_sim soak
    exec ./build/quentariso
    ;;
  online-bed)
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUENTARISO_TESTS=OFF -DQUENTARISO_BENCH=OFF
    cmake --build build -j "$jobs" --target quentariso quentariso-online quentariso-rendezvous game_assets
    sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo -E"
    exec $sudo bash tests/internet/online_bed.sh build
    ;;
  test)
    cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUENTARISO_SANITIZE=ON -DQUENTARISO_WERROR=ON \
      -DQUENTARISO_BENCH=OFF
    cmake --build build-test -j "$jobs"
    export SDL_AUDIODRIVER=dummy
    ctest --test-dir build-test --output-on-failure -j "$jobs"
    ;;
  bench)
    cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUENTARISO_TESTS=OFF
    cmake --build build-bench -j "$jobs"
    ./build-bench/quentariso_bench
    ;;
  *)
    echo "usage: bash tools/run.sh play|test|bench|online-bed" >&2
    exit 2
    ;;
esac
