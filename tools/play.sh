#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DSNAKEGRID_TESTS=OFF -DSNAKEGRID_BENCH=OFF
cmake --build build --target snakegrid
exec ./build/snakegrid "$@"
