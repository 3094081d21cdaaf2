#!/usr/bin/env bash
# Where the window's start-up time goes: starts the game RUNS times (default
# 10), each on a fresh Xvfb and a fresh data folder as a new player would, and
# prints the minimum and the median of each phase of its --verbose
# "start-up phases" line and of "first frame presented after N ms". One start
# is too noisy to judge a change by; the minimum shows what the code costs,
# the median what a busy machine adds.
#   bench/startup_phases.sh [path/to/snakegrid]
# Environment: RUNS (default 10), SCENE (default 0, the home screen), SCREEN
# (default 720x1280), RENDERER (passed as --renderer). Exits 77 without Xvfb.
set -euo pipefail

here="$(cd "$(dirname "$0")/.." && pwd)"
game="${1:-${SNAKEGRID:-$here/build/snakegrid}}"
runs="${RUNS:-10}"
scene="${SCENE:-0}"
screen="${SCREEN:-720x1280}"
command -v Xvfb >/dev/null || { echo "startup_phases: Xvfb is not installed"; exit 77; }
[ -x "$game" ] || { echo "startup_phases: no game binary at $game"; exit 1; }

source "$here/tests/support/window_test.sh"
work="$(mktemp -d)"
xvfb_pid=""
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
renderer_args=()
[ -n "${RENDERER:-}" ] && renderer_args=(--renderer "$RENDERER")

# One start on a new server; appends "total runtime window scene first" in ms.
start_once() {
  start_xvfb "$screen" || { echo "startup_phases: Xvfb did not start"; exit 1; }
  rm -rf "$work/data"
  SDL_AUDIODRIVER=dummy "$game" --scene "$scene" --screen "$screen" \
    --data-dir "$work/data" --frames 1 --verbose "${renderer_args[@]}" 2>"$work/log" ||
    { cat "$work/log"; exit 1; }
  grep -E "first frame presented after|start-up phases:" "$work/log" |
    grep -o "[0-9.]\+ ms" | tr -d ' ms' | paste -sd' ' >>"$work/figures"
  kill "$xvfb_pid"; wait "$xvfb_pid" 2>/dev/null || true; xvfb_pid=""
}

for _ in $(seq 1 "$runs"); do start_once; done
echo "startup_phases: $game, scene $scene, $screen, $runs starts (min / median ms)"
awk '
  { for (i = 1; i <= NF; ++i) value[i, NR] = $i; columns = NF; rows = NR }
  END {
    split("presented after,runtime,window,scene,first frame", name, ",")
    for (i = 1; i <= columns; ++i) {
      n = 0
      for (r = 1; r <= rows; ++r) sorted[++n] = value[i, r]
      for (a = 1; a <= n; ++a) for (b = a + 1; b <= n; ++b)
        if (sorted[b] < sorted[a]) { t = sorted[a]; sorted[a] = sorted[b]; sorted[b] = t }
      printf "startup_phases: %-15s %6.1f / %6.1f\n", name[i], sorted[1], sorted[int((n + 1) / 2)]
    }
  }' "$work/figures"
