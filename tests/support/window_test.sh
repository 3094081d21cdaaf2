# Sourced by the window tests, which drive the real window under Xvfb with X
# events from xdotool, and by the window benches (bench/*.sh), which use
# start_xvfb alone. window_test_begin NAME [WIDTHxHEIGHT] skips (exit 77)
# without Xvfb or xdotool, makes $work, cleans up on exit and starts Xvfb
# (1024x1024 by default) on a display the server picks for itself
# (-displayfd), so tests running at once never share one. fail MESSAGE ends
# the test with the game's log.

window_test_begin() {
    test_name=$1
    local size=${2:-1024x1024}
    for tool in Xvfb xdotool; do
        command -v "$tool" > /dev/null || { echo "$test_name: $tool is not installed; skipped"; exit 77; }
    done
    work=$(mktemp -d)
    xvfb_pid=""
    game_pid=""
    wm_pid=""
    trap window_test_cleanup EXIT
    start_xvfb "$size" || fail "Xvfb did not start"
}

window_test_cleanup() {
    [ -n "$game_pid" ] && kill "$game_pid" 2> /dev/null || true
    [ -n "$wm_pid" ] && kill "$wm_pid" 2> /dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2> /dev/null || true
    rm -rf "$work"
}

fail() {
    echo "$test_name: $*" >&2
    [ -f "$work/game.log" ] && cat "$work/game.log" >&2
    exit 1
}

# start_xvfb WIDTHxHEIGHT [XVFB_OPTION...] sets xvfb_pid and exports DISPLAY.
# The server writes its display number once it is ready for clients, so the
# display answers as soon as this returns. Options after the size go to Xvfb.
start_xvfb() {
    local size=$1 number_file number=""
    shift
    number_file=$(mktemp)
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp "$@" 3> "$number_file" > /dev/null 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 1 200); do
        number=$(head -n 1 "$number_file")
        [ -n "$number" ] && [ -e "/tmp/.X11-unix/X$number" ] && break
        number=""
        sleep 0.05
    done
    rm -f "$number_file"
    [ -n "$number" ] || return 1
    export DISPLAY=":$number"
}

# start_window_manager: openbox on $DISPLAY, once it manages windows; skips
# (exit 77) without it. Sets wm_pid.
start_window_manager() {
    command -v openbox > /dev/null || { echo "$test_name: openbox is not installed; skipped"; exit 77; }
    openbox --sm-disable > /dev/null 2>&1 &
    wm_pid=$!
    for _ in $(seq 1 200); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2> /dev/null | grep -q "window id" && return 0
        sleep 0.05
    done
    fail "openbox did not start"
}

# start_window ARGS...: the game's window in the background with those
# options, once it shows its first frame; sets game_pid and window.
start_window() {
    "$SNAKEGRID" "$@" --verbose 2> "$work/game.log" &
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

# await_quit WHAT: waits (five seconds at most) for the window to end by
# itself, and fails unless it did, with status 0; WHAT names the quitting key.
await_quit() {
    for _ in $(seq 1 100); do kill -0 "$game_pid" 2> /dev/null || break; sleep 0.05; done
    if kill -0 "$game_pid" 2> /dev/null; then fail "$1 did not quit"; fi
    local status=0
    wait "$game_pid" || status=$?
    game_pid=""
    [ "$status" -eq 0 ] || fail "quitting with $1 exited $status"
}

# stop_window: ends the window as a desktop would (SIGTERM), waits for it, and
# fails unless it exited 0.
stop_window() {
    kill -TERM "$game_pid"
    local status=0
    wait "$game_pid" || status=$?
    game_pid=""
    [ "$status" -eq 0 ] || fail "the window exited $status"
}
