#!/usr/bin/env bash
# The screens' keys through input scripts, as the window's keys arrive: Escape
# pauses and resumes a level, Enter on the victory card goes on, R on it
# replays the level as a restart does, and Q ends the run from the home
# screen with the progress kept. Told by trace lines, the dump and the status.
set -euo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/levels"

fail() {
    echo "headless keys: $*" >&2
    [ -f "$work/run.log" ] && cat "$work/run.log" >&2
    exit 1
}

for index in 001 002; do
    printf 'snakegrid-level 1\nsize 4 3\nexit 3,1 right\nsnake 1 2,1 1,1 0,1\n' > "$work/levels/$index.level"
done

# run NAME SCENE: plays $work/NAME.txt from SCENE, dumping to $work/NAME.json.
run() {
    "$SNAKEGRID" --headless --levels "$work/levels" --scene "$2" --data-dir "$work/data-$1" \
        --trace --script "$work/$1.txt" --dump "$work/$1.json" > "$work/run.log" 2>&1 ||
        fail "the $1 run exited $?"
}

# field NAME EXPRESSION: a value from the dump of run NAME.
field() {
    python3 - "$work/$1.json" "$2" << 'PY'
import json, sys
dump = json.load(open(sys.argv[1]))
active = {o["path"].split("/")[-1]: o["active"] for o in dump["objects"]}
print(eval(sys.argv[2], {"dump": dump, "active": active}))
PY
}

# key K: one key tap, held for a frame.
tap() { printf 'key %s down\nframes 1\nkey %s up\nframes 1\n' "$1" "$1"; }

{ echo "frames 2"; tap Escape; } > "$work/pause.txt"
run pause 1
[ "$(field pause 'active["PauseOverlay"]')" = True ] || fail "Escape did not show the pause overlay"
[ "$(field pause 'dump["timeScale"]')" = 0.0 ] || fail "Escape did not stop the clock"

{ echo "frames 2"; tap Escape; tap Escape; echo "frames 2"; } > "$work/resume.txt"
run resume 1
[ "$(field resume 'active["PauseOverlay"]')" = False ] || fail "a second Escape did not resume"
[ "$(field resume 'dump["timeScale"]')" = 1.0 ] || fail "the clock did not start again"
[ "$(grep -c 'trace host ShowPause$' "$work/run.log")" -eq 2 ] || fail "expected two pause calls"

# A win, then R on the victory card: the level loads again as for a restart.
{ echo "press 2,1"; echo "move 3,1"; echo "release"; echo "wait 4.5"; tap R; echo "frames 2"; } \
    > "$work/retry.txt"
run retry 1
grep -q "trace host ShowRestart$" "$work/run.log" || fail "R on the victory card was no restart"
[ "$(grep -c 'trace scene start 1 Level 1$' "$work/run.log")" -eq 2 ] || fail "level 1 did not load again"
[ "$(field retry 'active["VictoryWindow"]')" = False ] || fail "the replayed level shows the victory card"

{ echo "press 2,1"; echo "move 3,1"; echo "release"; echo "wait 4.5"; tap Enter; echo "wait 3"; } \
    > "$work/next.txt"
run next 1
[ "$(field next 'dump["scene"]["buildIndex"]')" = 2 ] || fail "Enter on the victory card did not go on"

# The focus ring, moved by the arrows onto Retry, in an offscreen picture.
{ echo "press 2,1"; echo "move 3,1"; echo "release"; echo "wait 4.5"; tap Down; tap Down; tap Right; } \
    > "$work/ring.txt"
SDL_VIDEODRIVER=offscreen "$SNAKEGRID" --headless --levels "$work/levels" --scene 1 --screen 540x960 \
    --data-dir "$work/data-ring" --script "$work/ring.txt" --screenshot "$work/ring.png" \
    > "$work/run.log" 2>&1 || fail "the ring run exited $?"
python3 "$SOURCE_DIR/tests/cli/menu_shots.py" focus "$work/ring.png" 0.69 0.73 ||
    fail "no focus ring round Retry"
if [ -n "${BINARY_DIR:-}" ]; then
    mkdir -p "$BINARY_DIR/artifacts"
    cp "$work/ring.png" "$BINARY_DIR/artifacts/menu_focus_retry.png"
fi

# Q quits at once: the frames after it never run.
{ echo "frames 2"; tap Q; echo "frames 100"; } > "$work/quit.txt"
run quit 0
[ "$(field quit 'dump["frame"]')" -lt 10 ] || fail "Q did not end the run"
echo "headless keys: paused, resumed, retried, went on and quit by keys"
