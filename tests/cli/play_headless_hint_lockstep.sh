#!/usr/bin/env bash
# A hint whose search is too big for the frame goes on off the frame loop; a
# headless run waits for it, so its "hint SNAKE DIRECTION" line lands on the
# same frame on every run, however loaded the machine is.
set -euo pipefail
work=$(mktemp -d)
load=()
cleanup() {
    for pid in "${load[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$work/levels"

fail() {
    echo "headless hint lockstep: $*" >&2
    for log in "$work"/run*.log; do [ -f "$log" ] && cat "$log" >&2; done
    exit 1
}

# Level 203 a few dozen steps on: its position needs more than the frame's
# budget of stored positions (about 213,000), so the hint and the par are
# both worked out off the frame loop.
cat > "$work/levels/001.level" <<'LEVEL'
snakegrid-level 1
size 8 10
hole 4,5
hole 5,3
hole 2,8
hole 2,3
exit 5,0 down
snake 1 7,8 7,9 6,9 6,8 6,7
snake 2 2,9 3,9 4,9 5,9 5,8 5,7 5,6 4,6 3,6 3,5
snake 3 5,4 4,4 3,4 2,4 2,5 2,6 2,7 1,7 1,6
snake 4 6,5 6,6 7,6 7,5 7,4 7,3 7,2 6,2 5,2 5,1
snake 5 1,5 1,4 0,4 0,5 0,6 0,7 0,8 0,9 1,9
LEVEL

# Snake 1 steps down first: the start's hint is known from the par's solution,
# the position one step on is not.
cat > "$work/script.txt" <<'SCRIPT'
wait 0.2
key 1 down
frames 1
key 1 up
key Down down
frames 1
key Down up
frames 2
key H down
frames 1
key H up
frames 2
SCRIPT

# Two busy loops keep the cores loaded while four runs share them.
for _ in 1 2; do
    (while :; do :; done) &
    load+=("$!")
done
runs=()
for run in 1 2 3 4; do
    "$SNAKEGRID" --headless --levels "$work/levels" --scene 1 --data-dir "$work/data$run" \
        --seed 1 --trace --script "$work/script.txt" > "$work/run$run.log" 2>&1 &
    runs+=("$!")
done
for pid in "${runs[@]}"; do wait "$pid" || fail "a run exited $?"; done

first=$(grep -E '^[0-9]+ trace hint [1-5] (left|right|up|down)$' "$work/run1.log") \
    || fail "run 1 printed no hint line"
for run in 2 3 4; do
    line=$(grep -E ' trace hint ' "$work/run$run.log") || fail "run $run printed no hint line"
    [ "$line" = "$first" ] || fail "run $run: '$line', run 1: '$first'"
done
# H is held from frame 16; the search is delivered by that frame's poll and
# the waiting routine shows the hint on the next frame.
[ "${first%% *}" -eq 17 ] || fail "the hint came on frame ${first%% *}, not 17"
echo "headless hint lockstep: '$first' on every run under load"
