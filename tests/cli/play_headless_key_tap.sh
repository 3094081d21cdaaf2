#!/usr/bin/env bash
# Keys tapped within one frame through a script: `key U down` then `key U up`
# with no frame between undoes a step, and Shift+U tapped the same way redoes
# it; each is seen pressed in the next frame.
source "$SOURCE_DIR/tests/support/cli_test.sh"
cli_test "headless key tap"
mkdir -p "$work/levels"
cp "$SOURCE_DIR/tests/data/two-snakes.level" "$work/levels/001.level"

cat > "$work/script.txt" <<'SCRIPT'
wait 0.2
press 2,2
move 3,2
release
key U down
key U up
frames 1
key Shift down
key U down
key U up
key Shift up
frames 1
SCRIPT

"$SNAKEGRID" --headless --levels "$work/levels" --scene 1 --data-dir "$work/data" --trace \
    --script "$work/script.txt" --dump "$work/dump.json" > "$work/run.log" 2>&1 \
    || fail "the run exited $?"
[ "$(grep -c ' trace undo$' "$work/run.log")" -eq 1 ] || fail "expected one undo line"
[ "$(grep -c ' trace redo$' "$work/run.log")" -eq 1 ] || fail "expected one redo line"
python3 - "$work/dump.json" <<'PY' || fail "snake 2 is not back on its stepped cell"
import json, sys
dump = json.load(open(sys.argv[1]))
pos = {o["path"].split("/")[-1]: o["position"] for o in dump["objects"]
       if o["path"].startswith("AllSnakes/")}
assert pos["Snake2"][:2] == [3, 2], pos["Snake2"]
PY
echo "headless key tap: a key and a chord tapped within one frame are each pressed"
