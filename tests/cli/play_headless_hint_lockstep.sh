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

# A position (level 203 of an earlier pack) that needs more than the frame's
# budget of stored positions (about 213,000), so the hint and the par are
# both worked out off the frame loop.
cp "$SOURCE_DIR/tests/data/beyond-the-frame.level" "$work/levels/001.level"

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
