#!/usr/bin/env bash
# The real window under Xvfb, played with real X events from xdotool: a
# mouse drag takes the snake from its head cell to the exit and the victory
# window comes up; Escape pauses a level and quits from the home screen.
# Skips (exit 77) when Xvfb or xdotool is missing.
set -euo pipefail
source "$SOURCE_DIR/tests/support/window_test.sh"
window_test_begin "frontend xvfb play"
checker="$SOURCE_DIR/tests/cli/frontend_shots.py"

# A 4x3 board: the snake's head on cell 1,1, the exit two cells to its right.
mkdir -p "$work/levels"
printf 'snakegrid-level 1\nsize 4 3\nexit 3,1 right\nsnake 1 1,1 0,1 0,0\n' > "$work/levels/004.level"

# Where the exit is drawn in a 540x960 window, from an offscreen picture.
SDL_VIDEODRIVER=offscreen "$SNAKEGRID" --headless --levels "$work/levels" --scene 4 --screen 540x960 \
    --frames 2 --data-dir "$work/probe" --screenshot "$work/probe.png" > /dev/null
read -r exit_x exit_y pitch < <(python3 "$checker" exit "$work/probe.png")
head_x=$((exit_x - 2 * pitch))

# start SCENE: the window in the background, once it shows its first frame.
start() {
    start_window --levels "$work/levels" --scene "$1" --data-dir "$work/data-$1" --screen 540x960 \
        --dump "$work/dump.json" --trace
}

# active NAME: whether the dump shows the object NAME active.
active() {
    python3 - "$work/dump.json" "$1" << 'PY'
import json, sys
objects = json.load(open(sys.argv[1]))["objects"]
found = [o for o in objects if o["path"].split("/")[-1] == sys.argv[2]]
print("yes" if found and found[0]["active"] else "no")
PY
}

# A drag with real mouse events from the head to the exit wins the level.
start 4
xdotool mousemove --window "$window" "$head_x" "$exit_y"
sleep 0.2
xdotool mousedown 1
sleep 0.2
for step in 1 2 3 4 5 6 7 8; do
    xdotool mousemove --window "$window" $((head_x + step * pitch / 4)) "$exit_y"
    sleep 0.05
done
sleep 0.2
xdotool mouseup 1
await "info onlyonce" 5 || fail "the drag did not take the snake out"
# The victory window comes with its sound, four seconds after the win.
await "trace sound victoryPanelSound" 10 || fail "no victory window sound"
stop_window
[ "$(active VictoryWindow)" = yes ] || fail "no victory window four seconds after the win"

# Escape pauses a level.
start 4
xdotool key --window "$window" Escape
await "trace timescale 0" 5 || fail "Escape did not stop the clock"
stop_window
[ "$(active PauseOverlay)" = yes ] || fail "Escape did not pause the level"

# Escape on the home screen quits by itself.
start 0
# The window may be gone before xdotool sends the key's release.
xdotool key --window "$window" Escape 2> /dev/null || true
await_quit "Escape on the home screen"
echo "frontend xvfb play: dragged to victory, paused with Escape, quit from home"
