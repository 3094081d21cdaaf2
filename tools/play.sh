#!/usr/bin/env bash
# Installs what playing needs, builds the game and starts it. JOBS=N sets the
# build's parallelism (one job per core by default).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh play
jobs=${JOBS:-$(nproc)}
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DSNAKEGRID_TESTS=OFF -DSNAKEGRID_BENCH=OFF
cmake --build build --target snakegrid -j "$jobs"
exec ./build/snakegrid "$@"
