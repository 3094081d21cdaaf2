#!/usr/bin/env bash
# Installs the Debian 12 packages that Snake Grid needs, skipping those already
# installed: `install-deps.sh play` what building and playing the game needs
# (tools/play.sh), `install-deps.sh test` (the default) that and what the
# tests, the sanitizer and fuzz stages and the benchmarks need (tools/test.sh),
# the wasm32-wasi build and node's WASI for the wasm runner's test among them,
# `install-deps.sh web` what building and serving the web page needs
# (tools/web.sh).
set -euo pipefail

set_name=${1:-test}
play_packages=(
  build-essential cmake ninja-build pkg-config
  libsqlite3-dev libglm-dev libstb-dev libjpeg62-turbo-dev libexpat1-dev libcurl4-openssl-dev
  libavformat-dev libavcodec-dev libswscale-dev libavutil-dev xdg-utils nlohmann-json3-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev
  fonts-dejavu-core fonts-noto-color-emoji
)
# The web page: the wasm32-wasi toolchain, node to serve it, and (for its
# tests) chromium, driven by puppeteer-core from npm.
web_packages=(
  clang-19 lld-19 libc++-19-dev-wasm32 libc++abi-19-dev-wasm32 libclang-rt-19-dev-wasm32 wasi-libc
  nodejs
)
test_packages=(
  python3 libgtest-dev libgmock-dev libbenchmark-dev libbullet-dev
  xvfb xdotool xauth x11-utils openbox
  clang libclang-rt-14-dev llvm
  desktop-file-utils appstream
  chromium
)
# npm comes with some builds of node; Debian's node has it as a package of its own.
command -v npm > /dev/null || test_packages+=(npm)
case $set_name in
  play) packages=("${play_packages[@]}") ;;
  web) packages=("${play_packages[@]}" "${web_packages[@]}") ;;
  test) packages=("${play_packages[@]}" "${web_packages[@]}" "${test_packages[@]}") ;;
  *) echo "install-deps: unknown set $set_name (play, web, test)" >&2; exit 2 ;;
esac

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: every package is installed"
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
run() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }
run apt-get update -qq
DEBIAN_FRONTEND=noninteractive run apt-get install -y -qq --no-install-recommends "${missing[@]}"
