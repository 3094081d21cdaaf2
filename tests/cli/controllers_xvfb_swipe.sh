#!/usr/bin/env bash
# The swipe sandbox in the real window under Xvfb, with real mouse events: a
# drag that starts on the unit piece and goes up is a swipe (a mouse drag is
# also a touch), which opens the vertical axis, and the piece follows the
# drag upward. Skips (exit 77) when Xvfb or xdotool is missing.
set -euo pipefail
source "$SOURCE_DIR/tests/support/window_test.sh"
window_test_begin "controllers xvfb swipe"
checker="$SOURCE_DIR/tests/cli/frontend_shots.py"
sandbox="$SOURCE_DIR/levels/sandbox"

# The unit piece stands on cell 2,2, two cells left of the exit at 4,2.
SDL_VIDEODRIVER=offscreen "$SNAKEGRID" --headless --levels "$sandbox" --scene 2 --screen 540x960 \
    --frames 2 --data-dir "$work/probe" --screenshot "$work/probe.png" > /dev/null
read -r exit_x exit_y pitch < <(python3 "$checker" exit "$work/probe.png")
piece_x=$((exit_x - 2 * pitch))

start_window --levels "$sandbox" --scene 2 --data-dir "$work/data" --screen 540x960 --dump "$work/dump.json"

xdotool mousemove --window "$window" "$piece_x" "$exit_y"
sleep 0.2
xdotool mousedown 1
sleep 0.2
for step in 1 2 3 4 5 6 7 8; do
    xdotool mousemove --window "$window" "$piece_x" $((exit_y - step * pitch / 4))
    sleep 0.05
done
sleep 0.2
xdotool mouseup 1
sleep 0.3
grep -q "info Swipe in DirectionUp$" "$work/game.log" || fail "the upward drag raised no swipe"

stop_window
python3 - "$work/dump.json" << 'PY'
import json, sys
objects = {o["path"]: o for o in json.load(open(sys.argv[1]))["objects"]}
x, y, _ = objects["Pieces/Piece1"]["position"]
# Up to two cells of drag, less the first swipe's 20 pixels (and, on a slow
# run, the travel of samples after a cancel closed the axis); never sideways.
assert 2.4 < y <= 4.05 and abs(x - 2) < 1e-4, (x, y)
PY
echo "controllers xvfb swipe: a mouse drag swiped the axis open and moved the piece up"
