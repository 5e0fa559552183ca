#!/usr/bin/env bash
# Installs the Debian 12 packages GameBox needs and builds it into build/.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "$(id -u)" = 0 ] && command -v apt-get >/dev/null; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q
  apt-get install -y -q --no-install-recommends \
    cmake ninja-build g++ pkg-config make \
    libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev \
    libbox2d-dev libbullet-dev libsqlite3-dev libcurl4-openssl-dev libssl-dev \
    nlohmann-json3-dev libtweeny-dev libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev \
    openjdk-17-jdk-headless xvfb xauth libgl1-mesa-dri libgles-dev libegl-dev \
    fonts-noto-cjk fonts-dejavu-core fonts-wqy-microhei fonts-noto-color-emoji clang libclang-rt-14-dev python3 ca-certificates
fi
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
cmake --build build -j"$(nproc)"
