#!/usr/bin/env bash
# Keyboard play in the real window under Xvfb, with real X key events from
# xdotool: an arrow steps the snake, U undoes it, the arrows take it out.
# Skips (exit 77) when Xvfb or xdotool is missing.
set -euo pipefail
source "$SOURCE_DIR/tests/support/window_test.sh"
window_test_begin "play xvfb keys"

mkdir -p "$work/levels"
printf 'snakegrid-level 1\nsize 4 3\nexit 3,1 right\nsnake 1 1,1 0,1 0,0\n' > "$work/levels/004.level"

start() {
    start_window --levels "$work/levels" --scene "$1" --data-dir "$work/data-$1" --trace
}

moves() { grep -c "trace sound moveSound$" "$work/game.log" || true; }

start 4
xdotool key --window "$window" Right
for _ in $(seq 1 100); do [ "$(moves)" -ge 1 ] && break; sleep 0.05; done
[ "$(moves)" -ge 1 ] || fail "Right did not step the snake"
xdotool key --window "$window" u
await "trace undo" 5 || fail "U did not undo the step"
xdotool key --window "$window" Right
sleep 0.2
xdotool key --window "$window" Right
await "info onlyonce" 5 || fail "the arrows did not take the snake out"
stop_window
echo "play xvfb keys: stepped, undone and won by keys"
