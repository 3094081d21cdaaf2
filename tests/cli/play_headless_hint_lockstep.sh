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

# Level 181 with snake 5 one cell further left: its start needs more than
# the frame's budget of stored positions, so the hint and the par are both
# worked out off the frame loop.
cat > "$work/levels/001.level" <<'LEVEL'
snakegrid-level 1
size 7 10
hole 2,2
hole 3,7
hole 6,3
hole 3,1
exit 6,0 right
snake 1 0,7 0,6 0,5 0,4 0,3 0,2 0,1 0,0
snake 2 1,7 1,6 2,6 3,6 3,5 3,4 2,4 2,5
snake 3 4,9 3,9 2,9 1,9 0,9
snake 4 5,7 6,7 6,6 5,6
snake 5 2,8 3,8 4,8 4,7
LEVEL

cat > "$work/script.txt" <<'SCRIPT'
wait 0.2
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
# H is held from frame 12; the search is delivered by that frame's poll and
# the waiting routine shows the hint on the next frame.
[ "${first%% *}" -eq 13 ] || fail "the hint came on frame ${first%% *}, not 13"
echo "headless hint lockstep: '$first' on every run under load"
