#!/usr/bin/env bash
# Undo and redo through an input script, as an outside test drives them: a
# drag step, U, the Redo button, an escape undone, a restart and the Undo
# after it; the trace lines and the dumped positions tell what happened.
source "$SOURCE_DIR/tests/support/cli_test.sh"
cli_test "headless undo"
mkdir -p "$work/levels"
cp "$SOURCE_DIR/tests/data/two-snakes.level" "$work/levels/001.level"

cat > "$work/script.txt" <<'SCRIPT'
wait 0.2
# snake 2 one cell right, undone by U, put back by the Redo button
press 2,2
move 3,2
release
key U down
frames 1
key U up
frames 1
click RedoButton
# snake 1 out by the exit, undone: back on the board, uncounted
press 3,1
move 4,1
release
wait 1
click UndoButton
wait 3
# restart, then Undo brings back the position before it
click RestartButton
frames 2
click UndoButton
frames 2
SCRIPT

"$SNAKEGRID" --headless --levels "$work/levels" --scene 1 --data-dir "$work/data" --trace \
    --script "$work/script.txt" --dump "$work/dump.json" > "$work/run.log" 2>&1 \
    || fail "the run exited $?"
[ "$(grep -c ' trace undo$' "$work/run.log")" -eq 3 ] || fail "expected three undo lines"
[ "$(grep -c ' trace redo$' "$work/run.log")" -eq 1 ] || fail "expected one redo line"
[ "$(grep -c 'SnakeEscaped From the Box' "$work/run.log")" -eq 1 ] || fail "expected one escape"
grep -q "info onlyonce" "$work/run.log" && fail "the level was won"
python3 - "$work/dump.json" <<'PY' || fail "the positions after the last undo are wrong"
import json, sys
dump = json.load(open(sys.argv[1]))
pos = {o["path"].split("/")[-1]: o["position"] for o in dump["objects"]
       if o["path"].startswith("AllSnakes/")}
objects = {o["path"]: o for o in dump["objects"]}
# Before the restart: snake 2 one cell right, snake 1 back on its start cells.
assert pos["Snake2"][:2] == [3, 2], pos["Snake2"]
assert pos["Snake1"][:2] == [3, 1], pos["Snake1"]
assert objects["AllSnakes/Snake1Root/Snake1Group"]["active"], "snake 1 is switched off"
PY
echo "headless undo: undo, redo, an escape and a restart, through a script"
