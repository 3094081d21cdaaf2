#!/usr/bin/env bash
# The real window on a laptop-sized screen (1366x768) under a window manager
# (openbox), played with real X mouse and key events from xdotool: the first
# window fits the screen in portrait, a window made taller than the screen
# comes back onto it, --screen still sets the size; a mouse that hovers after
# a drag moves no snake; the home screen, the level list, the pause overlay
# and the victory card are played by keys, with the focus ring in a picture;
# R on the victory card replays the level; Q quits. Skips (exit 77) when Xvfb,
# xdotool, xprop, xwininfo or openbox is missing.
set -euo pipefail
source "$SOURCE_DIR/tests/support/window_test.sh"
for tool in xprop xwininfo; do
    command -v "$tool" > /dev/null || { echo "window menus: $tool is not installed; skipped"; exit 77; }
done
window_test_begin "window menus" 1366x768
start_window_manager
export SDL_AUDIODRIVER=dummy
screen_height=768

mkdir -p "$work/levels"
# A row of free cells: the snake's head on 2,1, the exit at 6,1.
printf 'snakegrid-level 1\nsize 7 3\nexit 6,1 right\nsnake 1 2,1 1,1 0,1\n' > "$work/levels/004.level"

# geometry: "X Y WIDTH HEIGHT TOP BOTTOM" of the window's drawable area (as
# xwininfo tells it; xdotool counts the frame in twice) and its frame's top
# and bottom edges.
geometry() {
    local info extents top bottom
    info=$(xwininfo -id "$window")
    extents=$(xprop -id "$window" _NET_FRAME_EXTENTS 2> /dev/null | sed -n 's/.*= //p' | tr -d ' ')
    IFS=, read -r _ _ top bottom <<< "${extents:-0,0,0,0}"
    echo "$(sed -n 's/.*Absolute upper-left X: *//p' <<< "$info")" \
        "$(sed -n 's/.*Absolute upper-left Y: *//p' <<< "$info")" \
        "$(sed -n 's/^ *Width: *//p' <<< "$info")" "$(sed -n 's/^ *Height: *//p' <<< "$info")" \
        "$top" "$bottom"
}

# on_screen: the window, frame included, lies within the screen's height.
on_screen() {
    read -r x y w h top bottom < <(geometry)
    [ $((y - top)) -ge 0 ] && [ $((y + h + bottom)) -le "$screen_height" ]
}

# settle: waits until the window manager has placed the window on screen.
settle() {
    for _ in $(seq 1 60); do on_screen && return 0; sleep 0.05; done
    return 1
}

# The first window: portrait 9:16, as tall as the screen allows, all on it.
start_window --scene 0 --data-dir "$work/data-fit" --trace
settle || fail "the first window is off the screen: $(geometry)"
read -r x y w h top bottom < <(geometry)
[ "$h" -ge $((screen_height - top - bottom - 60)) ] || fail "the first window is small: ${w}x${h}"
[ $((w * 16 - h * 9)) -le 32 ] && [ $((h * 9 - w * 16)) -le 32 ] || fail "not 9:16: ${w}x${h}"
# Made taller than the screen, it comes back onto it.
xdotool windowsize "$window" "$w" 1100
sleep 0.5
settle || fail "a window made taller than the screen lies off it: $(geometry)"
stop_window

# --screen still sets the size.
start_window --scene 0 --data-dir "$work/data-size" --screen 300x600
read -r x y w h top bottom < <(geometry)
[ "$w" = 300 ] && [ "$h" = 600 ] || fail "--screen 300x600 made ${w}x${h}"
stop_window

# Where the board's cells are in a 405x720 window, from an offscreen picture.
SDL_VIDEODRIVER=offscreen "$SNAKEGRID" --headless --levels "$work/levels" --scene 4 --screen 405x720 \
    --frames 2 --data-dir "$work/probe" --screenshot "$work/probe.png" > /dev/null
read -r exit_x exit_y pitch < <(python3 "$SOURCE_DIR/tests/cli/frontend_shots.py" exit "$work/probe.png")
cell_x() { echo $((exit_x - (6 - $1) * pitch)); }
moves() { grep -c "trace sound moveSound$" "$work/game.log" || true; }

# A drag of one cell, then the mouse hovers on along the row: one move only.
start_window --levels "$work/levels" --scene 4 --data-dir "$work/data-hover" --screen 405x720 --trace
xdotool mousemove --window "$window" "$(cell_x 2)" "$exit_y"
sleep 0.2
xdotool mousedown 1
sleep 0.1
xdotool mousemove --window "$window" "$(cell_x 3)" "$exit_y"
sleep 0.3
xdotool mouseup 1
for _ in $(seq 1 100); do [ "$(moves)" -ge 1 ] && break; sleep 0.05; done
sleep 0.2
[ "$(moves)" -eq 1 ] || fail "the drag made $(moves) moves, not one"
for cell in 4 5; do
    xdotool mousemove --window "$window" "$(cell_x "$cell")" "$exit_y"
    sleep 0.3
done
[ "$(moves)" -eq 1 ] || fail "a hovering mouse walked the snake on: $(moves) moves"
# Keys on the pause overlay: Escape, the focus down to Restart, Enter.
xdotool key --window "$window" Escape
await "trace timescale 0" 5 || fail "Escape did not pause"
xdotool key --window "$window" Down Down
sleep 0.2
xdotool key --window "$window" Return
await "trace host ShowRestart" 5 || fail "Enter on the overlay's Restart did not restart"
# Won by keys, then R on the victory card replays the level.
xdotool key --window "$window" Right
sleep 0.2
xdotool key --window "$window" Right
sleep 0.2
xdotool key --window "$window" Right
sleep 0.2
xdotool key --window "$window" Right
await "info onlyonce" 5 || fail "the arrows did not take the snake out"
await "trace sound victoryPanelSound" 10 || fail "no victory card"
xdotool key --window "$window" r
# The retry's host call comes in the frame of the key, the level's start in
# the next one: wait for both.
for _ in $(seq 1 100); do
    [ "$(grep -c 'trace host ShowRestart$' "$work/game.log")" -ge 2 ] &&
        [ "$(grep -c 'trace scene start 4 Level 4$' "$work/game.log")" -ge 3 ] && break
    sleep 0.05
done
[ "$(grep -c 'trace host ShowRestart$' "$work/game.log")" -ge 2 ] || fail "R on the victory card did not retry"
[ "$(grep -c 'trace scene start 4 Level 4$' "$work/game.log")" -ge 3 ] || fail "the level did not load again"
stop_window

# The home screen by keys: the focus shows on Play (in the picture), Up and
# Enter open the level list, Escape closes it, Q quits with status 0.
start_window --scene 0 --data-dir "$work/data-home" --screen 405x720 --trace \
    --dump "$work/home.json" --screenshot "$work/home.png"
xdotool key --window "$window" Tab
sleep 0.3
xdotool key --window "$window" Up
sleep 0.3
xdotool key --window "$window" Return
sleep 0.3
xdotool key --window "$window" Escape
sleep 0.3
xdotool key --window "$window" q 2> /dev/null || true
await_quit "Q"
grep -q "trace sound ClickSound" "$work/game.log" || fail "Enter opened no level list"
python3 "$SOURCE_DIR/tests/cli/menu_shots.py" focus "$work/home.png" 0.28 0.44 ||
    fail "no focus ring round Levels after the level list closed"
if [ -n "${BINARY_DIR:-}" ]; then
    mkdir -p "$BINARY_DIR/artifacts"
    cp "$work/home.png" "$BINARY_DIR/artifacts/menu_focus_home.png"
fi
echo "window menus: fitted, kept on screen, no hover steps, played by keys and quit"
