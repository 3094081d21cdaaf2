#!/usr/bin/env bash
# The window's start-up under Xvfb: with --verbose it logs its phases once,
# after the first frame; without, it logs no info lines at all. What it puts
# off until needed still comes: the fonts draw the first frames (the level
# label's letters, the tutorial hand's emoji) and the window gets its icon
# once the first frame is up. Skips (exit 77) when Xvfb, xdotool or xprop is
# missing.
set -euo pipefail
source "$SOURCE_DIR/tests/support/window_test.sh"
command -v xprop > /dev/null || { echo "window start-up: xprop is not installed; skipped"; exit 77; }
window_test_begin "window start-up"

mkdir -p "$work/levels"
cp "$SOURCE_DIR/tests/data/hand-level.level" "$work/levels/001.level"

export SDL_AUDIODRIVER=dummy
phases='^[0-9]+ info start-up phases: runtime [0-9.]+ ms, window [0-9.]+ ms, scene [0-9.]+ ms, first frame [0-9.]+ ms$'

"$SNAKEGRID" --levels "$work/levels" --scene 1 --data-dir "$work/data" --frames 40 --verbose \
    --screenshot "$work/level.png" 2> "$work/game.log" || fail "the verbose window run failed"
[ "$(grep -cE "$phases" "$work/game.log")" = 1 ] || fail "no single start-up phases line"
first=$(grep -n "first frame presented after" "$work/game.log" | cut -d: -f1)
line=$(grep -nE "$phases" "$work/game.log" | cut -d: -f1)
[ "$line" -gt "$first" ] || fail "the phases line comes before the first frame"
grep -q "cannot open the" "$work/game.log" && fail "a font did not open"
python3 "$SOURCE_DIR/tests/cli/frontend_shots.py" level "$work/level.png" ||
    fail "the first frames of level 1 lack the board, the snakes or the hand"

"$SNAKEGRID" --levels "$work/levels" --scene 1 --data-dir "$work/data" --frames 5 \
    2> "$work/game.log" || fail "the quiet window run failed"
grep -E '^[0-9]+ info ' "$work/game.log" && fail "info lines without --verbose"
start_window --levels "$work/levels" --scene 1 --data-dir "$work/data"
icon=""
for _ in $(seq 1 40); do
    # head stops reading early and xprop may die of SIGPIPE: not a failure.
    icon=$(xprop -id "$window" _NET_WM_ICON 2> /dev/null | head -c 200 || true)
    case "$icon" in *"Icon (64 x 64)"*) break ;; esac
    sleep 0.05
done
case "$icon" in *"Icon (64 x 64)"*) ;; *) fail "the window has no 64x64 icon: $icon" ;; esac
stop_window
echo "window start-up: phases logged with --verbose only; fonts, hand and icon drawn"
