#!/usr/bin/env bash
# Installs the Debian 12 packages that building, playing and testing Snake
# Grid need, skipping those already installed.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config python3
  libsqlite3-dev libglm-dev libstb-dev libjpeg62-turbo-dev libexpat1-dev libcurl4-openssl-dev
  libavformat-dev libavcodec-dev libswscale-dev libavutil-dev xdg-utils
  libgtest-dev libgmock-dev libbenchmark-dev libbullet-dev nlohmann-json3-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev
  fonts-dejavu-core fonts-noto-color-emoji
  xvfb xdotool xauth x11-utils openbox
  clang libclang-rt-14-dev llvm
)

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
