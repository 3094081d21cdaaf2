#!/usr/bin/env bash
# Keyboard play in the real window under Xvfb, with real X key events from
# xdotool: an arrow steps the snake, U undoes it, the arrows take it out.
# Skips (exit 77) when Xvfb or xdotool is missing.
set -euo pipefail
command -v Xvfb > /dev/null || { echo "play xvfb keys: Xvfb is not installed; skipped"; exit 77; }
command -v xdotool > /dev/null || { echo "play xvfb keys: xdotool is not installed; skipped"; exit 77; }

work=$(mktemp -d)
xvfb_pid=""
game_pid=""
cleanup() {
    [ -n "$game_pid" ] && kill "$game_pid" 2> /dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2> /dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "play xvfb keys: $*" >&2
    [ -f "$work/game.log" ] && cat "$work/game.log" >&2
    exit 1
}

source "$SOURCE_DIR/tests/support/xvfb.sh"
start_xvfb 1024x1024 || fail "Xvfb did not start"

mkdir -p "$work/levels"
printf 'snakegrid-level 1\nsize 4 3\nexit 3,1 right\nsnake 1 1,1 0,1 0,0\n' > "$work/levels/004.level"

start() {
    "$SNAKEGRID" --levels "$work/levels" --scene "$1" --data-dir "$work/data-$1" --verbose \
        --trace 2> "$work/game.log" &
    game_pid=$!
    for _ in $(seq 1 200); do
        grep -q "first frame presented" "$work/game.log" && break
        kill -0 "$game_pid" 2> /dev/null || fail "the window exited before its first frame"
        sleep 0.05
    done
    grep -q "first frame presented" "$work/game.log" || fail "no first frame within ten seconds"
    window=$(xdotool search --sync --name "Snake Grid" | head -1)
    [ -n "$window" ] || fail "no window named Snake Grid"
    xdotool windowfocus --sync "$window" 2> /dev/null || true
}

# await TEXT SECONDS: waits until the log holds a line ending in TEXT.
await() {
    for _ in $(seq 1 $(($2 * 20))); do
        grep -q "$1\$" "$work/game.log" && return 0
        sleep 0.05
    done
    return 1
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
kill -TERM "$game_pid"; wait "$game_pid" || true; game_pid=""
echo "play xvfb keys: stepped, undone and won by keys"
