#!/usr/bin/env bash
# Snake Grid in a web page: installs what is missing, builds the site into
# build-web/site/ (the game's wasm, the page, its fonts, icons, level pack and
# service worker: static files for any web host) and serves it on
# http://127.0.0.1:8080, on the loopback interface only. Open that address in a
# browser (a phone on the same machine's browser, or a desktop one).
#   tools/web.sh               build and serve (PORT=N picks another port)
#   tools/web.sh --build-only  build only
set -euo pipefail
cd "$(dirname "$0")/.."

serve=true
case ${1:-} in
  "") ;;
  --build-only) serve=false ;;
  *) echo "usage: tools/web.sh [--build-only]" >&2; exit 2 ;;
esac

tools/install-deps.sh web
# The site is made by the native build: it builds the wasm in build-web/wasm
# and draws the icons with the desktop's icon tool.
mkdir -p build-web
cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release -DSNAKEGRID_TESTS=OFF \
  -DSNAKEGRID_BENCH=OFF -DSNAKEGRID_SITE_DIR="$PWD/build-web/site" > build-web/configure.log 2>&1 ||
  { cat build-web/configure.log; exit 1; }
cmake --build build-web -j "${JOBS:-$(nproc)}" --target web-site
echo "web.sh: the site is in build-web/site/"
if $serve; then
  exec node tools/web-serve.mjs build-web/site "${PORT:-8080}"
fi
